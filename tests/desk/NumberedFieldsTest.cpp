// The booth's numbered fields (the days' citizens, the computer's
// announcements, a citizen's lines in eight languages) read from the booth
// scene and through the console under the names content gives them.

#include "desk/BoothFixture.h"
#include "desk/Computer.h"
#include "desk/DialogAndReasonTranslator.h"
#include "engine/content/FieldAccess.h"
#include "engine/content/Json.h"

using desk_test::Booth;

TEST_F(Booth, NumberedFieldsReadFromTheSceneAndTheConsole) {
    auto* computer = w.FindPath("Booth/Computer")->GetComponent<Computer>();
    auto* ana = w.FindPath("Queue/Ana")->GetComponent<DialogAndReasonTranslator>();
    ASSERT_NE(computer, nullptr);
    ASSERT_NE(ana, nullptr);
    // From the scene: the second announcement, Ana's Russian reason and her second German line.
    EXPECT_EQ(computer->announcements[1].get(),
              w.FindPath("Booth/Computer/Desktop/AnnouncementPanel/Day2"));
    EXPECT_FALSE(computer->announcements[2]);
    EXPECT_EQ(ana->texts[2][8], "Все её документы были в порядке.");
    EXPECT_EQ(ana->texts[4][1], "<color=#F2D16B>Hier sind meine Papiere.");
    EXPECT_EQ(manager->Day(2), &manager->sections[1]);
    EXPECT_EQ(manager->Day(8), nullptr);

    eng::GameObject* day6 = w.CreateObject("Day6", w.FindPath("Booth/Computer")->transform());
    day6->SetActive(false);
    struct Case {
        const char* address;
        const char* json;
        std::function<bool()> holds;
    };
    for (const Case& c : std::vector<Case>{
             {"Booth/Computer:Computer.announcement6", R"("Booth/Computer/Day6")",
              [&] { return computer->announcements[5].get() == day6; }},
             {"Queue/Ana:DialogAndReasonTranslator.tur8Txt", R"("Güle güle.")",
              [&] { return ana->texts[7][7] == "Güle güle."; }},
             {"Queue/Ana:DialogAndReasonTranslator.eng1Txt", R"("Morning.")",
              [&] { return ana->texts[0][0] == "Morning."; }},
             {"Queue/Ana:DialogAndReasonTranslator.chiReason", R"("理由")",
              [&] { return ana->texts[1][8] == "理由"; }},
             {"Booth/Manager:ImmigrantManager.section7_immigrants", R"(["Queue/Ana:Immigrant"])",
              [&] {
                  return manager->sections[6].size() == 1 &&
                         manager->sections[6][0].get() == ana->GetComponent<Immigrant>();
              }},
         }) {
        SCOPED_TRACE(c.address);
        std::string err;
        eng::Value in, out;
        ASSERT_TRUE(eng::ParseJson(c.json, in, err)) << err;
        ASSERT_TRUE(eng::SetField(w, c.address, in, err)) << err;
        EXPECT_TRUE(c.holds());
        ASSERT_TRUE(eng::GetField(w, c.address, out, err)) << err;
        EXPECT_EQ(out.Dump(), in.Dump());
    }
    // The sixth announcement shows once the sixth day comes.
    manager->section = 5;
    manager->SitDownToForWorkFirstTime();
    EXPECT_FALSE(day6->activeSelf());
    manager->section = 6;
    manager->SitDownToForWorkFirstTime();
    EXPECT_TRUE(day6->activeSelf());
}
