#pragma once
// The glow toy's light show: each row of bubbles shares one glowing material, and this player
// switches the rows' emission on and off in six patterns. The pattern button steps through them,
// 1, 2, ... 6, 1; patterns 1 to 4 repeat until the next press, 5 (all dark) and 6 (all lit) hold.
//
//   1 firstPattern   all lit 0.5 s, all dark 0.5 s
//   2 secondPattern  rows light one by one (0.2 s each), then darken one by one (0.1 s each)
//   3 fourthPattern  even and odd rows swap every 0.6 s, `turn` choosing which shows
//   4 fifthPattern   the half chosen by `turn` lights row by row (0.12 s), holds 1 s, darkens
//                    row by row (0.12 s), rests 0.5 s; then the other half
//   5 eightPattern   all dark
//   6 NinePattern    all lit
//
// A repeating pattern loops inside its own sequence, which is what starting itself afresh by name
// amounts to, without building a new sequence every pass. Its waits keep to one timeline, so a
// cycle lasts its exact time on average however the frames fall. A pass that waited on nothing
// (pattern 2 with no rows) waits a frame before the next, instead of spinning within the frame.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/time/Sequence.h"

namespace tp {

class Material;

class LightingAnimation : public Cloneable<LightingAnimation> {
public:
    // Playing
    void colorMaterialListInitialization(std::vector<std::shared_ptr<Material>> list);  // then pattern 1
    void patternSelection();        // starts the sequence of the current identifier
    void patternSelectionByUser();  // the pattern button: stop, step, light or darken all, start

    // Rows
    void enableEmission(int i);
    void disableEmission(int i);
    void enableEmissionofAllMaterials();
    void disableEmissionofAllMaterials();
    bool IsLit(int i) const;

    // The patterns, each run under its own name
    Sequence firstPattern();
    Sequence secondPattern();
    Sequence fourthPattern();
    Sequence fifthPattern();
    Sequence eightPattern();
    Sequence NinePattern();
    static std::string_view SequenceName(int identifier);

    std::string_view TypeName() const override { return "LightingAnimation"; }

    std::vector<std::shared_ptr<Material>> colorMaterialList;  // row i's material at i
    int identifier = 1;             // the current pattern, 1 to 6; every visit starts with 1
    int turn = 0;                   // phase shared by patterns 3 and 4, kept across patterns

private:
    int Rows() const { return static_cast<int>(colorMaterialList.size()); }

    // A dark row keeps its emission keyword's node here, so switching lights allocates nothing.
    // The nodes belong to this player's rows: a copy starts without any.
    struct SpareKeywords {
        SpareKeywords() = default;
        SpareKeywords(const SpareKeywords&) {}
        SpareKeywords& operator=(const SpareKeywords&) { return *this; }
        std::vector<std::set<std::string>::node_type> rows;
    };
    SpareKeywords darkKeywords_;
};

}  // namespace tp
