// Marking a field on each of the two documents in hand and the verdict of
// the result bar: a table of pairs, then what a second tap, a second field
// and a put-down document do to it.

#include <ostream>

#include "desk/AdditionalEntryPermit.h"
#include "desk/MarkingFixture.h"
#include "desk/Passport.h"
#include "desk/Selected.h"
#include "desk/WorkPermit.h"

using namespace desk_test;

namespace {

// One row of the verdict table. doc1 is taken and tapped first, so it sits in hand one and doc2 in
// hand two. The verdict must match the bar's text exactly, and the sound is the clip that has to
// play exactly once for that verdict.
struct PairCase {
    const char* name;
    const char *doc1, *field1, *doc2, *field2;
    // Changes Ana's papers before the marks.
    void (*edit)(eng::World&);
    const char* verdict;
    const char* sound;
};

// Test names show the case's name, not its bytes.
inline void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

// Fetches a component from one of Ana's papers so that a row can rewrite a single field. The
// callers write through the result without testing it, so the path has to name a document that
// carries a T.
template <class T>
T* On(eng::World& w, const char* path) {
    return AnasDoc(w, path)->GetComponent<T>();
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// PairCase. A row that changes nothing still needs an empty lambda, because the test calls edit
// without a null check. Row names become test names, so each must be unique and made of letters,
// digits or underscores.
const PairCase kPairs[] = {
    {"SameName", "Passport", "Name", "EntryPermit", "Name", [](eng::World&) {}, "Data Matched!",
     "sounds/compare_matched.wav"},
    {"OneLetterOff", "Passport", "Name", "EntryPermit", "Name",
     [](eng::World& w) { On<EntryPermit>(w, "EntryPermit")->_name = "Ana Kovac"; }, "Mismatch!",
     "sounds/compare_mismatch.wav"},
    {"CaseCounts", "Passport", "Name", "EntryPermit", "Name",
     [](eng::World& w) { On<EntryPermit>(w, "EntryPermit")->_name = "Ana kovic"; }, "Mismatch!",
     "sounds/compare_mismatch.wav"},
    {"NumberAgainstPurpose", "Passport", "Number", "EntryPermit", "Purpose", [](eng::World&) {},
     "Irrelevant!", "sounds/compare_irrelevant.wav"},
    // The passport's expiry is kind 3, the entry permit's kind 2: the names decide.
    {"ExpiryAgainstExpiry", "Passport", "ExpDate", "EntryPermit", "ExpDate", [](eng::World&) {},
     "Mismatch!", "sounds/compare_mismatch.wav"},
    {"VaccinationExpiryMatchesPassport", "Vaccination", "ExpDate", "Passport", "ExpDate",
     [](eng::World& w) { On<CertificateVaccination>(w, "Vaccination")->_expDate = "12.08.1984"; },
     "Data Matched!", "sounds/compare_matched.wav"},
    {"VaccinationExpiryOtherYear", "Vaccination", "ExpDate", "Passport", "ExpDate",
     [](eng::World& w) { On<CertificateVaccination>(w, "Vaccination")->_expDate = "12.08.1983"; },
     "Mismatch!", "sounds/compare_mismatch.wav"},
    {"WorkPermitNameInHandOne", "WorkPermit", "Name", "Passport", "Name", [](eng::World&) {},
     "Data Matched!", "sounds/compare_matched.wav"},
    {"DiplomatCountryAgainstPassportCountry", "Passport", "Country", "DiplomatPermit", "Country",
     [](eng::World& w) { On<DiplomatPermit>(w, "DiplomatPermit")->_country = "Dodududur"; },
     "Data Matched!", "sounds/compare_matched.wav"},
    {"EntryPermitNameAgainstAdditionalPermitName", "EntryPermit", "Name", "AdditionalEntryPermit",
     "Name",
     [](eng::World& w) {
         // The entry permit already reads "Ana Kovic", as the SameName row relies on, so this
         // makes the two names equal. The passport is in neither hand here: the match has to come
         // from the two permits alone.
         On<AdditionalEntryPermit>(w, "AdditionalEntryPermit")->_name = "Ana Kovic";
     },
     "Data Matched!", "sounds/compare_matched.wav"},
    // A gender is no name, whatever the letters.
    {"GenderAgainstName", "Passport", "Gender", "EntryPermit", "Name", [](eng::World&) {},
     "Irrelevant!", "sounds/compare_irrelevant.wav"},
};

// Joins the marking helpers with the row parameter, so that every row runs in a booth freshly set
// up by the base fixture.
class Pairs : public Marking, public ::testing::WithParamInterface<PairCase> {};

}  // namespace

// Follows one comparison from the first mark to the closed bar. The verdict's words are there a
// frame after the second mark, the start sound comes at 0.2 s, the verdict's sound at 0.8 s, and
// after about 5 s the bar is hidden with its words kept.
TEST_P(Pairs, TheVerdictComesOnceWithItsSound) {
    const PairCase& c = GetParam();
    // Has to come before the taps: a mark holds the field's words in selectedString, and the
    // verdict is reached from what was marked.
    GetParam().edit(w);
    eng::GameObject* a = Doc(c.doc1);
    eng::GameObject* b = Doc(c.doc2);
    // The order of the two takes decides the hands. An empty first hand takes the document, and
    // the next one goes to the second hand; the asserts below stop the test if either ended up
    // elsewhere.
    Take(a, 0.1f);
    Take(b, 0.1f);
    ASSERT_EQ(desk->movingObj.get(), a);
    ASSERT_EQ(desk->movingObj2.get(), b);

    Tap(a, c.field1);
    EXPECT_EQ(Verdict(), "") << "one mark compares nothing";
    EXPECT_FALSE(Green(a));
    // The zero point for both sound times, read just before the second mark because only that mark
    // starts a comparison. The tolerance of three frames absorbs the steps between the tap and the
    // bar's reaction.
    const double marked = w.time().time;
    Tap(b, c.field2);
    w.Step(kFrame);
    EXPECT_EQ(Verdict(), c.verdict);
    EXPECT_TRUE(Green(a) && Green(b)) << "both frames turn green";
    EXPECT_TRUE(BarOpen());
    EXPECT_FALSE(VerdictShown()) << "the bar opens first";

    // One second passes both sounds, due at 0.2 s and 0.8 s, while the bar is still far from
    // closing.
    w.Advance(1.0f);
    EXPECT_TRUE(VerdictShown());
    auto start = Plays("sounds/compare_start.wav");
    auto said = Plays(c.sound);
    // These have to be asserts, since the lines below index the first element. A count above one
    // would mean the comparison is started again on later frames while both marks stay on.
    ASSERT_EQ(start.size(), 1u) << "announced once, not every frame";
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NEAR(start[0].info.time - marked, 0.2, 3 * kFrame);
    EXPECT_NEAR(start[0].info.volume, 0.5f, 1e-4f);
    EXPECT_NEAR(said[0].info.time - marked, 0.8, 3 * kFrame);
    EXPECT_NEAR(said[0].info.volume, 0.4f, 1e-4f);
    // One button sound for each of the two taps.
    EXPECT_EQ(Plays("sounds/field_mark_button.wav").size(), 2u);

    // The bar's animation plays out, calls CloseBar, and a second later the
    // bar is hidden; the verdict keeps its words and is not said again.
    w.Advance(4.0f);
    // About 5 s have passed since the second mark: 1 s and then 4 s. The bar is open for 2.8 s and
    // takes 1 s more to hide, so it should be gone at about 3.8 s.
    EXPECT_FALSE(VerdictShown());
    EXPECT_FALSE(BarOpen());
    EXPECT_EQ(Verdict(), c.verdict);
    EXPECT_EQ(Plays("sounds/compare_start.wav").size(), 1u);
}

// The generator names each test after its row, so a failure shows SameName or CaseCounts instead
// of an index.
INSTANTIATE_TEST_SUITE_P(Table, Pairs, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

// Each field button of the passport and the work permit puts the frame on
// its own field and marks that field's kind and words.
TEST_F(Marking, EachFieldButtonFramesItsOwnField) {
    // Both documents stay in hand for the whole table, so the loop only taps and never has to take
    // anything again.
    Take(passport, 0.1f);
    Take(work, 0.1f);
    ASSERT_EQ(desk->movingObj2.get(), work);
    struct Case {
        eng::GameObject* doc;
        const char* field;
        const char* kind;
        const char* words;
    };
    // The words are those Ana's papers carry unedited. The passport rows run first, so each tap
    // after the first moves a frame that is already on. From the first work permit row on, both
    // documents are marked and comparisons run too, but this test ignores their verdicts.
    const Case cases[] = {
        {passport, "Name", "name", "Ana Kovic"},
        {passport, "Gender", "gender", "F"},
        {passport, "ExpDate", "expDate", "12.08.1984"},
        {passport, "Country", "country", "Dodududur"},
        {passport, "Number", "passportNumber", "DD-40712"},
        {work, "Name", "name", "Ana Kovic"},
        {work, "Job", "job", "Nurse"},
        {work, "Validity", "validity", "30.06.1983"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc->name + "/" + c.field);
        Tap(c.doc, c.field);
        // Finds the marker from the document alone, so the same loop body serves the passport and
        // the work permit.
        FieldMarker* marks = Comparison::MarkingOf(c.doc);
        ASSERT_TRUE(marks->frameShown());
        // Frame and field are both measured in canvas coordinates, so their centres can be
        // compared directly. The field's own rectangle is the reference, which keeps the test free
        // of fixed positions.
        const eng::Vec2 frame = marks->selectedTransform->canvasRect().center();
        const eng::Vec2 field = w.FindPath(PathOf(c.doc) + "/Face/" + c.field)
                                    ->GetComponent<eng::RectTransform>()
                                    ->canvasRect()
                                    .center();
        EXPECT_NEAR(frame.y, field.y, FieldMarker::kSamePlace) << "the frame is on another field";
        EXPECT_EQ(std::string(marks->kindName()), c.kind);
        EXPECT_EQ(marks->selectedString, c.words);
    }
}

TEST_F(Marking, ABarClosesOnlyAfterItsAnimationHasPlayed) {
    Take(passport, 0.1f);
    Take(entry, 0.1f);
    Tap(passport, "Name");
    Tap(entry, "Name");
    // Open 2.8 s, then the hide step's 1 s.
    w.Advance(3.5f);
    // 3.5 s lies after the 2.8 s of opening but before 2.8 + 1 = 3.8 s, so a bar hidden as soon as
    // its animation ended would fail here.
    EXPECT_TRUE(VerdictShown());
    EXPECT_TRUE(BarOpen());
    // Brings the total to 4.0 s, just past the 3.8 s at which the bar hides.
    w.Advance(0.5f);
    EXPECT_FALSE(VerdictShown());
}

TEST_F(Marking, TappingAMarkedFieldAgainTakesTheMarkOffAndEmptiesTheBar) {
    auto* marks = passport->GetComponent<Selected>();
    Take(passport, 0.1f);
    Take(entry, 0.1f);
    Tap(passport, "Name");
    EXPECT_TRUE(Frame(passport)->activeSelf());
    EXPECT_EQ(marks->selectType, Selected::SelectedType::name);
    EXPECT_EQ(marks->selectedString, "Ana Kovic");
    Tap(entry, "Name");
    w.Advance(1.0f);
    ASSERT_TRUE(VerdictShown());

    // The same field a second time: the tap works as a switch and clears the frame, the kind and
    // the words together. The entry permit keeps its own mark, but one mark alone gives no
    // verdict.
    Tap(passport, "Name");
    EXPECT_FALSE(Frame(passport)->activeSelf());
    EXPECT_EQ(marks->selectType, Selected::SelectedType::empty);
    EXPECT_EQ(marks->selectedString, "");
    EXPECT_EQ(Verdict(), "");
    EXPECT_FALSE(VerdictShown());
    EXPECT_EQ(cmp->passportSelectedType, "");
    EXPECT_FALSE(Green(entry)) << "one frame left: no longer green";
    w.Advance(2.0f);
    // The one play belongs to the first verdict, at 0.8 s. The 2 s of waiting show that clearing
    // the bar does not announce anything again.
    EXPECT_EQ(Plays("sounds/compare_matched.wav").size(), 1u);
}

TEST_F(Marking, ASecondFieldMovesTheFrameAndStartsAFreshComparison) {
    auto* marks = passport->GetComponent<Selected>();
    Take(passport, 0.1f);
    Take(entry, 0.1f);
    Tap(passport, "Name");
    Tap(entry, "Name");
    w.Advance(1.0f);
    ASSERT_EQ(Verdict(), "Data Matched!");
    // Copied before the next tap, because the same frame object is moved and its old place would
    // be lost.
    const eng::Vec2 onName = marks->selectedTransform->canvasRect().center();

    Tap(passport, "Number");
    const eng::Vec2 onNumber = marks->selectedTransform->canvasRect().center();
    EXPECT_NE(onName.y, onNumber.y) << "the one frame moved";
    EXPECT_NEAR(onNumber.y,
                w.FindPath(PathOf(passport) + "/Face/Number")
                    ->GetComponent<eng::RectTransform>()
                    ->canvasRect()
                    .center()
                    .y,
                FieldMarker::kSamePlace);
    EXPECT_EQ(marks->selectType, Selected::SelectedType::passportNumber);
    EXPECT_EQ(marks->selectedString, "DD-40712");
    EXPECT_EQ(cmp->passportSelectedType, "passportNumber");
    // The entry permit's name is still marked, so the new pair is a passport number against a
    // name, which are different kinds.
    EXPECT_EQ(Verdict(), "Irrelevant!");
    w.Advance(1.0f);
    // One start for the name pair and one for the number pair: changing a mark counts as a new
    // comparison even though the bar was already open.
    EXPECT_EQ(Plays("sounds/compare_start.wav").size(), 2u);
    EXPECT_EQ(Plays("sounds/compare_irrelevant.wav").size(), 1u);
}

TEST_F(Marking, PuttingADocumentDownEmptiesTheBarAndForgetsItsKind) {
    Take(passport, 0.1f);
    Take(entry, 0.1f);
    Tap(passport, "Name");
    Tap(entry, "Name");
    w.Advance(1.0f);
    // Makes sure the entry permit was registered at all; otherwise finding it forgotten below
    // would prove nothing.
    ASSERT_TRUE(cmp->enterpermitSelected);
    // A drop needs bare desk under the eye. With both hands full, the second hand's document goes
    // first, so it is the entry permit that leaves.
    LookAtDesk(0.1f, 0.55f);
    Press("drop3");
    EXPECT_FALSE(cmp->enterpermitSelected) << "the entry permit is forgotten";
    EXPECT_FALSE(Frame(entry)->activeSelf());
    EXPECT_EQ(Verdict(), "");
    EXPECT_FALSE(VerdictShown());
    EXPECT_TRUE(cmp->passportSelected) << "the passport is still in hand";
    EXPECT_EQ(cmp->selected2(), nullptr);
}

// A diplomat permit put down, a vaccination certificate taken with the
// passport: the certificate is compared, not the permit that left the hand.
TEST_F(Marking, TheDocumentPutDownLeavesThePairToTheOneTakenNext) {
    eng::GameObject* diplomat = Doc("DiplomatPermit");
    eng::GameObject* vaccine = Doc("Vaccination");
    // The two names are chosen to give opposite verdicts against the passport's "Ana Kovic". If
    // the permit's mark outlived the drop, the last check would read "Mismatch!" instead of "Data
    // Matched!".
    On<DiplomatPermit>(w, "DiplomatPermit")->_name = "Someone Else";
    On<CertificateVaccination>(w, "Vaccination")->_name = "Ana Kovic";
    Take(passport, 0.1f);
    Take(diplomat, 0.1f);
    Tap(passport, "Name");
    Tap(diplomat, "Name");
    w.Step(kFrame);
    ASSERT_EQ(Verdict(), "Mismatch!");

    LookAtDesk(0.1f, 0.55f);
    Press("drop3");
    // The second hand has to be empty before the next take, or the certificate would be refused as
    // a third document.
    ASSERT_EQ(desk->movingObj2.get(), nullptr);
    Take(vaccine, 0.1f);
    ASSERT_EQ(desk->movingObj2.get(), vaccine);
    EXPECT_TRUE(Frame(passport)->activeSelf()) << "the passport keeps its mark";
    Tap(vaccine, "Name");
    w.Step(kFrame);
    EXPECT_FALSE(cmp->diplomatEntryPermitSelected);
    EXPECT_TRUE(cmp->vaccanationEntryPermitSelected);
    EXPECT_EQ(cmp->vaccanationEntryPermitSelectedString, "Ana Kovic");
    EXPECT_EQ(Verdict(), "Data Matched!");
}
