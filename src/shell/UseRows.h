#pragma once
// What the officer can use, one row for each kind of thing, registered beside
// the class the thing is about (the door's beside the doors, the stamps'
// beside Stamp). The walking ray and the desk hands find the row for what
// they hit and run it; they know nothing of the thing itself, and a new thing
// joins the game with a row in its own file.
//
// A row says, for one tag (or, for a thing a component marks, that
// component's name): what the officer is shown while looking at it, whether
// using it is offered now, and what using it ("keye" walking, "hand" at the
// desk) does. Rows are added while the program starts; a second row for a key
// is refused and named, with both files, by UseRowConflicts().

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace shell {

// What a row shows this frame while the officer looks at its thing.
struct UseOffer {
    std::optional<std::string> label;   // the name line; none leaves the ray's own
    std::optional<std::string> prompt;  // the prompt line; none shows none
    bool usable = false;                // the button would use it now
    std::optional<bool> hand;           // the hand marker; none: as the thing's own
};

// What most rows offer: a prompt, whether the button uses the thing now, and
// the name line.
[[nodiscard]] inline UseOffer Offer(std::optional<std::string> prompt, bool usable,
                                    std::optional<std::string> label = std::nullopt) {
    UseOffer o;
    o.prompt = std::move(prompt);
    o.usable = usable;
    o.label = std::move(label);
    return o;
}

// Every refused row of every registry, as `two use rows for "KEY": FILE and FILE`.
std::vector<std::string>& UseRowConflicts();

template <class Ray>
class UseRows {
public:
    using Marks = std::function<bool(const eng::GameObject&)>;
    using OfferFn = std::function<UseOffer(Ray&, eng::GameObject&)>;
    using UseFn = std::function<void(Ray&, eng::GameObject&)>;
    struct Row {
        std::string key;
        Marks marks;  // set for a thing marked by a component rather than a tag
        OfferFn offer;
        UseFn use;
        std::string file;  // where the row was added
    };

    // The rows the game's rays use.
    static UseRows& Game() {
        static UseRows rows(&UseRowConflicts());
        return rows;
    }

    explicit UseRows(std::vector<std::string>* conflicts = nullptr) : conflicts_(conflicts) {}

    // False, with the conflict noted, when `row.key` has a row already.
    bool Add(Row row) {
        auto [it, added] = byKey_.try_emplace(row.key);
        if (!added) {
            if (conflicts_)
                conflicts_->push_back("two use rows for \"" + row.key + "\": " + it->second.file +
                                      " and " + row.file);
            return false;
        }
        it->second = std::move(row);
        if (it->second.marks) marked_.push_back(&it->second);
        return true;
    }

    // The row for `g`: its tag's, else the first whose component marks it.
    [[nodiscard]] const Row* Find(const eng::GameObject& g) const {
        if (auto it = byKey_.find(g.tag); it != byKey_.end() && !it->second.marks)
            return &it->second;
        for (const Row* r : marked_)
            if (r->marks(g)) return r;
        return nullptr;
    }

private:
    std::map<std::string, Row> byKey_;
    std::vector<const Row*> marked_;
    std::vector<std::string>* conflicts_;
};

// Adds a row to the game's rows as the program starts, named by the file it
// stands in:
//   const shell::UseRow<PlayerRaycast> kBed{"bed", offer, use};
//   const shell::UseRow<PlayerDeskController> kStamp{"Stamp", MarkedBy<Stamp>, offer, use};
template <class Ray>
struct UseRow {
    using Rows = UseRows<Ray>;
    UseRow(std::string key, typename Rows::OfferFn offer, typename Rows::UseFn use = {},
           const char* file = __builtin_FILE())
        : UseRow(std::move(key), {}, std::move(offer), std::move(use), file) {}
    UseRow(std::string key, typename Rows::Marks marks, typename Rows::OfferFn offer,
           typename Rows::UseFn use, const char* file = __builtin_FILE()) {
        typename Rows::Row row;
        row.key = std::move(key);
        row.marks = std::move(marks);
        row.offer = std::move(offer);
        row.use = std::move(use);
        row.file = file;
        Rows::Game().Add(std::move(row));
    }
};

// Marks a thing by its component T (for a row's `marks`).
template <class T>
bool MarkedBy(const eng::GameObject& g) {
    return g.GetComponent<T>() != nullptr;
}

}  // namespace shell
