// The toy set-up shared by the popping scenes: what the decoration by mode and the sticker or
// shader treatment of the random toys put on a toy's bubbles, rings and mesh.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ColorList.h"
#include "game/core/GlobalValues.h"
#include "game/popping/ModelSetup.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

// Pure colours can be compared exactly, and the two differ, so a swap between groups would show.
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};

// Two groups of two bubbles, each bubble with its ring; a mesh of two material slots.
class ToyLook : public ::testing::Test {
protected:
    // Each call replaces the toy, while the decoration and its state carry over. All parts start
    // with the same shared material, so a pointer that still equals it means that the part was
    // left untouched.
    void Make(GameMode mode, bool ringsAttached = true) {
        toy = GameObject::MakeTemplate("Toy");
        MeshRenderer& mesh = toy->AddComponent<MeshRenderer>();
        mesh.materials = {original, original};
        ColorList& list = toy->AddComponent<ColorList>();
        list.gameMode = mode;
        list.IsRingAttached = ringsAttached;
        // There is one colour for each group: group 0 is to become red and group 1 blue.
        list.colors = {kRed, kBlue};
        for (int g = 0; g < 2; ++g) {
            GameObject& group = toy->AddChild(std::to_string(g));
            for (int b = 0; b < 2; ++b) {
                GameObject& bubble = group.AddChild("b" + std::to_string(b));
                bubble.AddComponent<MeshRenderer>().SetMaterial(original);
                bubble.AddChild("ring").AddComponent<MeshRenderer>().SetMaterial(original);
            }
        }
        decoration.material = std::make_shared<Material>("Standard");
    }
    // This looks at the second bubble of the group, so a treatment that reached only the first
    // would be noticed. Take the pointer again after each Make, because the toy it came from is
    // gone.
    const Material* Bubble(int g) const { return toy->Child(g)->Child(1)->GetComponent<MeshRenderer>()->materials[0].get(); }
    const Material* Ring(int g) const {
        return toy->Child(g)->Child(1)->Child(0)->GetComponent<MeshRenderer>()->materials[0].get();
    }
    const Material* Mesh(int slot) const { return toy->GetComponent<MeshRenderer>()->materials[slot].get(); }

    GameHarness game;  // the stickers and projection shaders
    // The fixed seed makes the random picks the same in each run.
    Random random{5};
    std::shared_ptr<Material> original = std::make_shared<Material>("Standard");
    std::unique_ptr<GameObject> toy;
    ToyDecoration decoration;
};

TEST_F(ToyLook, TreatmentsPaintTheirOwnPartsOfTheToy) {
    struct Case {
        int n;
        bool shaderOnBubbles, stickerOnBubbles, shaderOnRings, shaderOnMesh;
    };
    // Treatment 0 puts the shader everywhere, 1 puts a sticker on the bubbles alone, and 2 puts
    // stickers on the bubbles with the shader on rings and mesh.
    const Case cases[] = {
        {0, true, false, true, true},
        {1, false, true, false, false},
        {2, false, true, true, true},
    };
    for (const bool ringsAttached : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "treatment " << c.n << (ringsAttached ? "" : ", rings not attached"));
            Make(GameMode::All, ringsAttached);
            // A treatment uses up this flag and the decoration is shared by all cases, so it has
            // to be set again each time or the next call would do nothing.
            decoration.IsSkin = true;
            decoration.SetStickersOrShader(c.n, *toy, random);
            EXPECT_FALSE(decoration.IsSkin) << "used up";
            // Bubbles are recognised by the shader's name, whereas rings and mesh below must hold
            // the very shade material.
            const bool shaderBubbles = Bubble(0)->shader.starts_with("Projection/");
            EXPECT_EQ(shaderBubbles, c.shaderOnBubbles);
            EXPECT_EQ(Bubble(1)->MainTexture() != nullptr, c.stickerOnBubbles);
            if (c.stickerOnBubbles) {
                EXPECT_EQ(Bubble(0)->Color(), glm::vec4(1.0f)) << "a sticker shows on white";
                EXPECT_EQ(Bubble(0)->MainTexture(), decoration.Sticker);
            }
            // Rings follow the shader on everything only when attached; the mixed treatment
            // paints them whatever the colour list says.
            const bool ringShader = c.n == 2 || (c.shaderOnRings && ringsAttached);
            // The second operand covers a decoration without a shade material, where the answer
            // has to be false. With rings not attached, treatment 0 expects no shader on them but
            // treatment 2 still does.
            EXPECT_EQ(Ring(1) == decoration.ShadeMaterial.get() && decoration.ShadeMaterial, ringShader);
            EXPECT_EQ(Mesh(1) == decoration.ShadeMaterial.get() && decoration.ShadeMaterial, c.shaderOnMesh);
            if (!c.shaderOnMesh) {
                EXPECT_EQ(Mesh(0), original.get()) << "the sticker leaves the mesh alone";
            }
        }
    }
}

TEST_F(ToyLook, WithoutEligibilityNoTreatmentIsApplied) {
    Make(GameMode::All);
    // The flag is left at its initial state here, so even the treatment that paints everything
    // must return without touching the toy.
    decoration.SetStickersOrShader(0, *toy, random);
    EXPECT_EQ(Bubble(0), original.get());
    EXPECT_EQ(Mesh(0), original.get());
}

TEST_F(ToyLook, OnlyAllAndColorsAndStickersUseTheTreatment) {
    struct Case {
        GameMode mode;
        bool colours;
        bool treated;
    };
    const Case cases[] = {
        {GameMode::All, true, true},           {GameMode::ColorsAndStickers, true, true},
        {GameMode::ColorOnly, true, false},    {GameMode::SimpleDimple, true, false},
        {GameMode::Nothing, false, false},     {GameMode::Glow, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Make(c.mode);
        decoration.IsSkin = true;
        decoration.Decorate(*toy, false, random);
        // An untreated mode leaves the flag set, so the chance passes on to a later toy.
        EXPECT_EQ(decoration.IsSkin, !c.treated) << "eligibility waits for a toy that can use it";
        // Modes without colours keep the original material, so the colour checks below do not
        // apply to them.
        if (!c.colours) {
            EXPECT_EQ(Bubble(0), original.get());
            continue;
        }
        EXPECT_NE(Mesh(0), original.get());
        if (!c.treated) {
            // Colours go by group index, red for group 0 and blue for group 1. Mesh slot 1 shares
            // the material object of group 1, so recolouring that one later changes both.
            EXPECT_EQ(Bubble(0)->Color(), kRed);
            EXPECT_EQ(Bubble(1)->Color(), kBlue);
            EXPECT_EQ(Ring(1), Bubble(1)) << "a group's rings share its colour";
            EXPECT_EQ(Mesh(1), Bubble(1));
        }
        // Only this mode is sure to give a sticker. In the All mode the treatment is picked at
        // random, so its bubbles are not checked for one.
        if (c.mode == GameMode::ColorsAndStickers) {
            EXPECT_NE(Bubble(0)->MainTexture(), nullptr) << "always the sticker";
        }
    }
}

TEST_F(ToyLook, QuickPlayGivesTheSoftPopAfterAGalleryChoiceOfSixOrEight) {
    for (const int gallery : {6, 8, 7, 0}) {
        SCOPED_TRACE(gallery);
        // The category is global state that the decoration reads, so it must be set before the toy
        // is decorated.
        GlobalValues.currentCategory = gallery;
        Make(GameMode::ColorOnly);
        decoration.Decorate(*toy, true, random);
        // Categories 6 and 8 turn on the soft sound and keep the bubbles' material; 7 and 0 are
        // the contrast and get coloured.
        const bool soft = gallery == 6 || gallery == 8;
        EXPECT_EQ(toy->GetComponent<ColorList>()->isSimpleDimpleSound, soft);
        EXPECT_EQ(Bubble(0) == original.get(), soft) << "the soft toys keep their own look";
        // A new toy is needed because the first call may already have set the sound flag, which
        // would hide the result of the second.
        Make(GameMode::ColorOnly);
        decoration.Decorate(*toy, false, random);
        EXPECT_FALSE(toy->GetComponent<ColorList>()->isSimpleDimpleSound) << "the endless run has no such rule";
    }
}

}  // namespace
}  // namespace tp
