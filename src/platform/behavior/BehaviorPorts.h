#pragma once
/// The ports a node type declares: named, typed inputs and outputs that a tree file binds to
/// literals or `{variables}`. A task class lists them in a static `DeclarePorts`:
///
///     static void DeclarePorts(BehaviorPorts& ports) {
///         ports.Input<float>("radius").Default(3.f);
///         ports.Input<float>("checkDistance").Variable("ChaseDistance");
///         ports.Output<Ref<Entity>>("target");
///         ports.Input<HealthCheck>("check").Names({{"greater", 0}, {"less", 1}, {"equal", 2}});
///     }
///
/// A port with neither a default nor `Optional()` must be given in the file.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/behavior/BehaviorValue.h"

namespace ff {

enum class PortDirection { Input, Output, InOut };

struct PortInfo {
    std::string name;
    PortDirection direction = PortDirection::Input;
    ValueType type;
    std::optional<BehaviorValue> defaultValue;  // used when the file does not give the port
    std::string defaultVariable;                // or bound to this variable
    bool optional = false;                      // or left unbound (reads the type's zero)
    std::vector<std::pair<std::string, int>> names;  // enum ports: names a file may write

    template <class T>
    PortInfo& Default(T value) {
        defaultValue = BehaviorValueTraits<T>::Wrap(std::move(value));
        return *this;
    }
    PortInfo& Default(const char* text) { return Default(std::string(text)); }
    PortInfo& Variable(std::string variable) {
        defaultVariable = std::move(variable);
        return *this;
    }
    PortInfo& Optional() {
        optional = true;
        return *this;
    }
    PortInfo& Names(std::vector<std::pair<std::string, int>> valueNames) {
        names = std::move(valueNames);
        return *this;
    }
    bool IsRequired() const { return !defaultValue && defaultVariable.empty() && !optional; }
};

class BehaviorPorts {
public:
    template <class T>
    PortInfo& Input(std::string name) {
        return Add(std::move(name), PortDirection::Input, BehaviorValueTraits<T>::Type());
    }
    template <class T>
    PortInfo& Output(std::string name) {
        return Add(std::move(name), PortDirection::Output, BehaviorValueTraits<T>::Type());
    }
    template <class T>
    PortInfo& InOut(std::string name) {
        return Add(std::move(name), PortDirection::InOut, BehaviorValueTraits<T>::Type());
    }

    const std::vector<PortInfo>& list() const { return ports_; }
    const PortInfo* Find(std::string_view name) const {
        for (auto& p : ports_)
            if (p.name == name) return &p;
        return nullptr;
    }

private:
    PortInfo& Add(std::string name, PortDirection direction, ValueType type) {
        for (auto& p : ports_)
            if (p.name == name) {
                p = PortInfo{};
                p.name = std::move(name);
                p.direction = direction;
                p.type = type;
                return p;
            }
        ports_.push_back(PortInfo{});
        PortInfo& p = ports_.back();
        p.name = std::move(name);
        p.direction = direction;
        p.type = type;
        return p;
    }
    std::vector<PortInfo> ports_;
};

}  // namespace ff
