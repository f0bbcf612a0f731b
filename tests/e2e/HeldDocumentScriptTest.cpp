// The passport taken from the desk on the first day, in each of the eight
// languages: every field carries its label in the player's language, above
// the citizen's own entry.

#include <gtest/gtest.h>

#include <string>

#include "shell/Language.h"
#include "shell/Words.h"
#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

// For each language a script is put together, run in a fresh game and judged by its exit code. The
// script seats the officer, calls a citizen and takes up his passport, then compares five labels
// with the texts in the game's own word table. Expected words are looked up, not written here, so
// a changed translation needs no change to the test.
TEST(HeldDocumentScript, EveryFieldOfTheHeldPassportIsLabelledInThePlayersLanguage) {
    const struct {
        const char* field;
        const char* word;
    } labels[] = {
        {"Name", "doc.field.name"},       {"Gender", "doc.field.sex"},
        {"ExpDate", "doc.field.expires"}, {"Country", "doc.field.country"},
        {"Number", "doc.field.number"},
    };
    const shell::Words& words = shell::Words::Game();
    // The same index picks the store key and the entry in texts, so both must list the languages
    // in the same order.
    for (size_t lang = 0; lang < shell::kLanguageKeys.size(); ++lang) {
        SCOPED_TRACE(shell::kLanguageKeys[lang]);
        // Both places in the list hold the same citizen, so whichever is drawn the passport is
        // Anton's, and no seed is needed.
        std::string script = std::string("load Main\nset store ") + shell::kLanguageKeys[lang] +
                             R"( int 50
frames 2
set Booth/Manager:ImmigrantManager.section1_immigrants ["Queue/Day1/AntonMelnik","Queue/Day1/AntonMelnik"]
)" + testing_support::kSitDownAtTheDesk +
                             R"(lookat Booth/Desk/NextButton
frames 1
press hand
wait 11
lookat Booth/Desk/SpawnPoint 0 -0.17 0
frames 1
press hand
frames 2
expect Booth/DeskCamera:PlayerDeskController.movingObj == Booth/DeskCamera/TakeItemPos/Passport
expect Booth/DeskCamera/TakeItemPos/Passport/Face/Name:Text.text == "Anton Melnik"
)";
        for (const auto& l : labels) {
            const shell::Words::Entry* e = words.Find(l.word);
            ASSERT_NE(e, nullptr) << l.word;
            script += std::string("expect Booth/DeskCamera/TakeItemPos/Passport/Face/") + l.field +
                      "Label:Text.text == \"" + e->texts[lang] + "\"\n";
        }
        // Made inside the loop, so each language starts with an empty store and no earlier choice
        // is left set.
        TempDir d;
        d.Write("read.txt", script);
        auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("read.txt")});
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
}
