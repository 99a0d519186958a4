#pragma once
/// Layer masks in tree files. A mask port is a text of layer names separated by semicolons,
/// spaces around a name ignored: TargetLayer="Player", ObstacleMask="Obstacles;Hazard". An
/// empty text is the empty mask. A name that is no layer is skipped and logged once per node of
/// a tree file (file, line, port and the name), however many enemies build that tree.
///
/// Tasks read their masks when the tree is built, so a mask bound to a variable takes the value
/// the variable has then.
#include <string>
#include <string_view>

#include "platform/core/Layers.h"

namespace ff {

class BehaviorTask;

class LayerMaskPort {
public:
    /// The mask that `text` names; unknown names are reported through `unknown`.
    template <class OnUnknown>
    static LayerMask Parse(std::string_view text, OnUnknown&& unknown) {
        LayerMask mask = 0;
        while (!text.empty()) {
            size_t cut = text.find(';');
            std::string_view name = Trim(text.substr(0, cut));
            text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
            if (name.empty()) continue;
            int layer = Layers::NameToLayer(name);
            if (layer < 0) unknown(name);
            else mask |= Layers::Mask(layer);
        }
        return mask;
    }
    static LayerMask Parse(std::string_view text) {
        return Parse(text, [](std::string_view) {});
    }

    /// Reads string port `port` of `task` as a mask, logging unknown names.
    static LayerMask Read(const BehaviorTask& task, std::string_view port);

private:
    static std::string_view Trim(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    }
};

}  // namespace ff
