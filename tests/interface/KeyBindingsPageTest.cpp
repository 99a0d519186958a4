// The key bindings page and its store: press a cell, then a key; a conflict is refused with both
// actions named; Escape cancels; the choice is saved and holds for the next start; a stored file
// with an unknown key is named in the log and that action keeps its default.
#include <gtest/gtest.h>

#include <fstream>

#include <SDL2/SDL.h>

#include "foundation/LanguageDataManager.h"
#include "interface/KeyBindingStore.h"
#include "interface/KeyBindingsPage.h"
#include "interface/InterfaceWorld.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/persistence/SaveLoadManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ff::test {
namespace {

// Drives the bindings page with hand-made SDL events and checks the result in the KeyBindingStore
// service, which holds the bindings that both the page and the game's input follow. The fixture
// builds the language manager, the canvas and the page. A test then calls Listen on a row's key or
// pad cell, runs a frame, feeds an event and reads the store, the cell's label or the message
// line. The last test needs no page: it writes a bindings file first and then builds a store over
// it.
SDL_Event Key(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    return e;
}

class KeysPage : public ::testing::Test {
protected:
    // The setup is in SetUp because the ASSERT macros return from the function they stand in,
    // which a constructor does not allow. The last assert guards Row, which uses a position in the
    // store's action list as a row number of the page.
    void SetUp() override {
        w.scene().CreateEntity("Managers")->AddComponent<LanguageDataManager>();
        Entity* canvas = w.Instantiate("UI/Interface/Canvas");
        Entity* e = w.Instantiate("UI/Menu/KeyBindingsPage", canvas);
        ASSERT_NE(e, nullptr);
        page = e->GetComponent<KeyBindingsPage>();
        ASSERT_NE(page, nullptr);
        w.Step();
        ASSERT_EQ(page->RowCount(), int(w.engine().Service<KeyBindingStore>().bindings().actions().size()));
    }
    // Turns an action name into a page row by its position in the store's list. An unknown name
    // fails the test but still returns 0, so the test runs on against the first row.
    int Row(const char* action) {
        const auto& actions = w.engine().Service<KeyBindingStore>().bindings().actions();
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i].name == action) return int(i);
        ADD_FAILURE() << action;
        return 0;
    }
    // Down and up each get a frame of their own, so the page sees the key held in one frame and
    // released in the next.
    void Press(SDL_Scancode k) {
        w.input().HandleEvent(Key(k, true));
        w.Step();
        w.input().HandleEvent(Key(k, false));
        w.Step();
    }
    std::string Message() { return page->messageText ? page->messageText->text : ""; }
    // The result of Find is used directly, so the name must be an action the store knows.
    SDL_Scancode KeyOf(const char* action) { return w.engine().Service<KeyBindingStore>().bindings().Find(action)->key; }

    InterfaceWorld w;
    KeyBindingsPage* page = nullptr;
};

TEST_F(KeysPage, ACellWaitsForTheNextKeyAndTakesIt) {
    page->Listen(Row("Fire"), false);
    // The page gets one frame in its listening state before the key arrives.
    w.Step();
    EXPECT_TRUE(page->listening());
    Press(SDL_SCANCODE_L);
    EXPECT_FALSE(page->listening());
    EXPECT_EQ(KeyOf("Fire"), SDL_SCANCODE_L);
    EXPECT_EQ(page->KeyLabel(Row("Fire")), "L");
    EXPECT_TRUE(Message().empty());
    // The game's input follows at once.
    w.input().HandleEvent(Key(SDL_SCANCODE_L, true));
    // Nothing tells the input about the new key here; the rebind made through the page must have
    // reached it already.
    w.Step();
    EXPECT_TRUE(w.input().GetButton("Fire"));
    w.input().HandleEvent(Key(SDL_SCANCODE_L, false));
}

TEST_F(KeysPage, AConflictIsRefusedNamingBothActions) {
    page->Listen(Row("Fire"), false);
    w.Step();
    // Space is the default key of Dash, so giving it to Fire is a conflict and Fire stays on J.
    Press(SDL_SCANCODE_SPACE);
    EXPECT_EQ(KeyOf("Fire"), SDL_SCANCODE_J);
    const std::string m = Message();
    EXPECT_NE(m.find("Space"), std::string::npos) << m;
    auto* lang = LanguageDataManager::Instance.get();
    ASSERT_NE(lang, nullptr);
    // The names are looked up through the language manager, so the check does not depend on which
    // language is active.
    EXPECT_NE(m.find(lang->GetContent("按键：冲刺")), std::string::npos) << m;
    EXPECT_NE(m.find(lang->GetContent("按键：开火")), std::string::npos) << m;
}

TEST_F(KeysPage, APadCellTakesTheNextPadButtonAndMovementStaysOnTheSticks) {
    page->Listen(Row("Dash"), true);
    w.Step();
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 1;
    e.cbutton.button = uint8_t(SDL_CONTROLLER_BUTTON_RIGHTSTICK);
    w.input().HandleEvent(e);
    w.Step();
    EXPECT_FALSE(page->listening());
    // The pad button is stored beside the keyboard key of the same action, in its own field.
    EXPECT_EQ(w.engine().Service<KeyBindingStore>().bindings().Find("Dash")->pad.button, SDL_CONTROLLER_BUTTON_RIGHTSTICK);
    EXPECT_EQ(page->PadLabel(Row("Dash")), "R3");
    page->Listen(Row("MoveUp"), true);
    // No frame is run in between: a movement row turns the pad request down inside Listen itself
    // and leaves the message that explains it.
    EXPECT_FALSE(page->listening());
    EXPECT_EQ(Message(), LanguageDataManager::Instance->GetContent("按键固定"));
}

TEST_F(KeysPage, EscapeCancelsAndKeepsTheKey) {
    page->Listen(Row("Dash"), false);
    w.Step();
    // While a cell listens, Escape is taken as the cancel key and is not bound to the action.
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(page->listening());
    EXPECT_EQ(KeyOf("Dash"), SDL_SCANCODE_SPACE);
    EXPECT_EQ(page->KeyLabel(Row("Dash")), "Space");
}

TEST_F(KeysPage, TheChoiceIsSavedAndHoldsAtTheNextStart) {
    page->Listen(Row("Interact"), false);
    w.Step();
    Press(SDL_SCANCODE_G);
    ASSERT_EQ(KeyOf("Interact"), SDL_SCANCODE_G);
    // A new store (the next start) over the same data folder.
    w.engine().SetService(std::make_unique<KeyBindingStore>(w.engine()));
    // The service is now the new store, so G can only have come from the data folder.
    EXPECT_EQ(KeyOf("Interact"), SDL_SCANCODE_G);
    w.input().HandleEvent(Key(SDL_SCANCODE_G, true));
    w.Step();
    EXPECT_TRUE(w.input().GetButton("Interact"));
    w.input().HandleEvent(Key(SDL_SCANCODE_G, false));
}

TEST_F(KeysPage, ResetBringsTheDefaultsBack) {
    // The rebind bypasses the page, so the reset has to put both the store and the page's label
    // back to J.
    ASSERT_TRUE(w.engine().Service<KeyBindingStore>().RebindKey("Fire", SDL_SCANCODE_L).ok());
    page->resetButton->onClick.Invoke();
    EXPECT_EQ(KeyOf("Fire"), SDL_SCANCODE_J);
    EXPECT_EQ(page->KeyLabel(Row("Fire")), "J");
}

TEST(KeyBindingFile, AnUnknownKeyIsNamedWithTheFileAndKeepsItsDefault) {
    InterfaceWorld w;
    auto& saves = w.engine().Service<SaveLoadManager>();
    ASSERT_TRUE(saves.Save(nlohmann::ordered_json::parse(R"({"keyboard": {"Fire": "Banana", "Dash": "L"}})"),
                           KeyBindingStore::kFile));
    std::vector<std::string> lines;
    // The sink is in place only while the store is built, so the complaint must be logged during
    // construction and not at a first lookup.
    int sink = Log::PushSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    w.engine().SetService(std::make_unique<KeyBindingStore>(w.engine()));
    Log::PopSink(sink);
    const auto& b = w.engine().Service<KeyBindingStore>().bindings();
    EXPECT_EQ(b.Find("Fire")->key, SDL_SCANCODE_J);
    EXPECT_EQ(b.Find("Dash")->key, SDL_SCANCODE_L) << "the good entry holds";
    const std::string path = saves.FilePath(KeyBindingStore::kFile);
    // A single log line must hold both the file's path and the quoted bad value; two separate
    // lines would not pass.
    auto named = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(path) != std::string::npos && l.find("\"Banana\"") != std::string::npos;
    });
    EXPECT_NE(named, lines.end());
}

}  // namespace
}  // namespace ff::test
