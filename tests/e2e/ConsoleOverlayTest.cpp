// The console in the window, typed into as a player types: the backquote
// opens it (its own character never lands in the line), a line runs on
// Return with its answer shown above, the up and down arrows walk back and
// forth through the last commands, and while it is open the game sees none
// of the keys and the mouse.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/ConsoleOverlay.h"

using app::ConsoleOverlay;

namespace {

SDL_Event Key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event Text(const char* t) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, t, sizeof(e.text.text) - 1);
    return e;
}

struct Typed {
    std::vector<std::string> ran;
    ConsoleOverlay overlay{[this](const std::string& line) {
        ran.push_back(line);
        return "answer to " + line + "\n";
    }};
    void Type(const char* t) { overlay.Handle(Text(t)); }
    bool Shows(const std::string& text) const {
        const auto& s = overlay.scrollback();
        return std::find(s.begin(), s.end(), text) != s.end();
    }
};

}  // namespace

TEST(ConsoleOverlay, BackquoteOpensItAndALineRunsOnReturn) {
    Typed t;
    EXPECT_FALSE(t.overlay.Handle(Key(SDLK_e))) << "closed, keys are the game's";
    EXPECT_FALSE(t.overlay.Handle(Text("e")));
    EXPECT_TRUE(t.overlay.Handle(Key(SDLK_BACKQUOTE)));
    ASSERT_TRUE(t.overlay.open());
    t.Type("`");  // the backquote's own character
    t.Type("get store ");
    t.Type("money");
    EXPECT_EQ(t.overlay.line(), "get store money");
    EXPECT_TRUE(t.overlay.Handle(Key(SDLK_e))) << "open, the game sees no keys";
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    EXPECT_TRUE(t.overlay.Handle(click)) << "nor the mouse";
    t.overlay.Handle(Key(SDLK_RETURN));
    ASSERT_EQ(t.ran, std::vector<std::string>{"get store money"});
    EXPECT_TRUE(t.Shows("> get store money"));
    EXPECT_TRUE(t.Shows("answer to get store money"));
    EXPECT_EQ(t.overlay.line(), "");

    t.overlay.Handle(Key(SDLK_RETURN));  // an empty line runs nothing
    EXPECT_EQ(t.ran.size(), 1u);
    t.overlay.Handle(Key(SDLK_ESCAPE));
    EXPECT_FALSE(t.overlay.open());
}

TEST(ConsoleOverlay, TheArrowsWalkThroughTheLastCommandsAndBackspaceTakesACharacter) {
    Typed t;
    t.overlay.Handle(Key(SDLK_BACKQUOTE));
    for (const char* line : {"frames 2", "log", "get store money"}) {
        t.Type(line);
        t.overlay.Handle(Key(SDLK_RETURN));
    }
    t.overlay.Handle(Key(SDLK_UP));
    EXPECT_EQ(t.overlay.line(), "get store money");
    t.overlay.Handle(Key(SDLK_UP));
    t.overlay.Handle(Key(SDLK_UP));
    EXPECT_EQ(t.overlay.line(), "frames 2");
    t.overlay.Handle(Key(SDLK_UP));
    EXPECT_EQ(t.overlay.line(), "frames 2") << "the oldest stays";
    t.overlay.Handle(Key(SDLK_DOWN));
    EXPECT_EQ(t.overlay.line(), "log");
    t.overlay.Handle(Key(SDLK_DOWN));
    t.overlay.Handle(Key(SDLK_DOWN));
    EXPECT_EQ(t.overlay.line(), "") << "past the newest, a fresh line";

    t.Type("set store name string Ayşe");
    t.overlay.Handle(Key(SDLK_BACKSPACE));
    t.overlay.Handle(Key(SDLK_BACKSPACE));
    EXPECT_EQ(t.overlay.line(), "set store name string Ay") << "ş is one character";
}
