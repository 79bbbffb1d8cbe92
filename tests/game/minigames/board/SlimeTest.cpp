// The slime toy: a held finger dents it until the spring balances the push, released it settles
// back to rest; the squelch runs from the first dent to the release; the picture button cycles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Key.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Scenes.h"
#include "game/core/MusicManager.h"
#include "game/core/SceneTable.h"
#include "game/minigames/board/MeshDeformer.h"
#include "game/minigames/board/SlimeDeformInput.h"
#include "game/minigames/board/SlimeManager.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

class SlimeTest : public ::testing::Test {
protected:
    // The frame after loading comes before the checks because the deformer is looked up through
    // objects the scene sets up. A fatal failure here makes gtest skip the test body, so the tests
    // can use both pointers unchecked.
    void SetUp() override {
        game.LoadScene(kSlimeIndex);
        game.Frame();
        ASSERT_NE(Manager(), nullptr);
        ASSERT_NE(Deformer(), nullptr) << game.Log().Text();
    }
    SlimeManager* Manager() { return Camera::Main()->Owner().GetComponent<SlimeManager>(); }
    SlimeDeformInput* Input() { return Camera::Main()->Owner().GetComponent<SlimeDeformInput>(); }
    // The deformer sits on the same object as the renderer that SlimeManager points to; null means
    // that the reference is empty or the object has no deformer.
    MeshDeformer* Deformer() {
        MeshRenderer* r = Manager()->slimeMesh.Get();
        return r ? r->Owner().GetComponent<MeshDeformer>() : nullptr;
    }
    glm::vec2 SlimeCentre() { return *game.ScreenPosition(Deformer()->Owner()); }
    // How far the vertices stand from rest: the largest and the sum of all.
    float Deepest() {
        const MeshDeformer& d = *Deformer();
        float most = 0.0f;
        // Index i is the same vertex in both arrays, so the difference is how far that vertex has
        // moved from its place at rest.
        for (size_t i = 0; i < d.originalVertices.size(); ++i)
            most = std::max(most, glm::length(d.displacedVertices[i] - d.originalVertices[i]));
        return most;
    }
    bool Squelching() { return MusicManager::controller->SlimeSource->IsPlaying(); }

    GameHarness game;
};

TEST_F(SlimeTest, HeldStillTheDentDeepensUntilTheSpringBalancesItThenSettlesBackOnRelease) {
    const MeshDeformer& d = *Deformer();
    ASSERT_GT(d.originalVertices.size(), 2000u) << "dense enough to dent smoothly";
    game.Press(SlimeCentre());
    // The depth is sampled after 0.15, 0.75, 3.75 and 4.75 seconds of holding: two points while it
    // still grows, and two a second apart where it should no longer change.
    game.Run(0.15f);
    const float early = Deepest();
    game.Run(0.6f);
    const float later = Deepest();
    game.Run(3.0f);
    const float balanced = Deepest();
    game.Run(1.0f);
    const float stillBalanced = Deepest();
    EXPECT_GT(early, 0.01f);
    EXPECT_GT(later, early * 1.2f) << "the dent deepens while held";
    // The tolerance is relative: a balanced depth of 0.5 may drift by 0.01 in the last second.
    EXPECT_NEAR(stillBalanced, balanced, balanced * 0.02f) << "the spring balances the push";
    EXPECT_LT(balanced, 1.0f) << "a dent, not a hole through the slime";
    // The dent goes into the slime, away from the camera.
    float nearest = std::numeric_limits<float>::max();
    size_t at = 0;
    for (size_t i = 0; i < d.originalVertices.size(); ++i) {
        const glm::vec3 p = d.originalVertices[i];
        // Looks for the front vertex nearest the middle axis. The added 100 rules out the back: a
        // vertex at (0.1, 0, -0.5) scores 0.1 and one at (0.1, 0, 0.5) scores 100.1. The camera is
        // on the negative z side, so a dent shows as a positive change in z.
        const float off = glm::length(glm::vec2(p.x, p.y)) + (p.z > 0 ? 100.0f : 0.0f);  // the front face
        if (off < nearest) nearest = off, at = i;
    }
    EXPECT_GT(d.displacedVertices[at].z - d.originalVertices[at].z, 0.1f);

    game.Release();
    game.Run(6.0f);
    EXPECT_LT(Deepest(), 1e-3f) << "back at rest";
    game.Run(10.0f);
    // Exact equality, unlike the tolerance ten seconds earlier. Tiny leftover movements have to
    // end in the rest position itself, because a mesh that still trembles would keep being sent
    // and fail the version check below.
    EXPECT_EQ(d.displacedVertices, d.originalVertices) << "settled exactly at rest";
    const uint64_t version = d.deformingMesh->Version();
    game.Frame(5);
    EXPECT_EQ(d.deformingMesh->Version(), version) << "a slime at rest is not sent to the renderer again";
}

TEST_F(SlimeTest, TheRendererReceivesTheDeformedVerticesEveryFrame) {
    const MeshDeformer& d = *Deformer();
    const MeshRenderer& r = *Manager()->slimeMesh;
    // Compares pointers: the renderer must draw the very mesh the deformer writes to, or the dent
    // would be computed and not seen.
    ASSERT_EQ(r.mesh, d.deformingMesh) << "the object draws its own copy";
    game.Press(SlimeCentre());
    // Some frames of pressing first, so that the version is read while the slime is already
    // moving.
    game.Frame(3);
    const uint64_t before = r.mesh->Version();
    game.Frame();
    EXPECT_GT(r.mesh->Version(), before);
    // Checked right after one frame, so positions that reach the mesh a frame late would fail
    // here.
    EXPECT_EQ(r.mesh->positions, d.displacedVertices);
    game.Release();
}

TEST_F(SlimeTest, TheSquelchRunsFromTheFirstDentToTheReleaseWithVibrationWhileDenting) {
    struct Case {
        const char* what;
        bool startOnSlime;   // else beside it, then sliding on
        bool slideOff;       // off the slime before the release
    };
    for (const Case c : {Case{"pressed on the slime", true, false}, Case{"slid off before lifting", true, true},
                         Case{"slid onto it from beside", false, false}}) {
        SCOPED_TRACE(c.what);
        const glm::vec2 beside{60.0f, 700.0f};  // the backdrop at the left edge, under no control
        game.Press(c.startOnSlime ? SlimeCentre() : beside);
        game.Frame(3);
        EXPECT_EQ(Squelching(), c.startOnSlime);
        if (!c.startOnSlime) {
            // The finger stays down while it moves. The sound has to start when the slime is first
            // dented, not only when a press begins on it.
            game.MoveTo(SlimeCentre());
            game.Frame(2);
            EXPECT_TRUE(Squelching());
        }
        const int vibrations = game.Platform().haptics.softImpacts;
        game.Frame(10);
        // At least one vibration for each of the ten frames, counted from a reading taken once
        // denting had begun.
        EXPECT_GE(game.Platform().haptics.softImpacts, vibrations + 10) << "a vibration every frame it dents";
        if (c.slideOff) {
            game.MoveTo(beside);
            game.Frame(2);
            // Read two frames after the slide, so that a last vibration from the way off the slime
            // is not held against the four seconds that follow.
            const int off = game.Platform().haptics.softImpacts;
            game.Run(4.0f);
            EXPECT_EQ(game.Platform().haptics.softImpacts, off) << "no denting off the slime";
            EXPECT_LT(Deepest(), 0.01f) << "the dent springs back while the finger is elsewhere";
            EXPECT_TRUE(Squelching()) << "the sound stops at the release, not on sliding off";
        }
        game.Release();
        game.Frame(2);
        EXPECT_FALSE(Squelching());
        // The flag is up again after the release, ready for the next press to start the sound.
        EXPECT_TRUE(Input()->canSoundPlay);
        // Lets the slime settle, so that the next case begins from rest and not from this one's
        // dent.
        game.Run(5.0f);
    }
}

TEST_F(SlimeTest, ThePictureButtonCyclesThePicturesAndOnePictureStays) {
    SlimeManager& m = *Manager();
    ASSERT_GE(m.SlimeTexture.size(), 6u);
    auto shown = [&] { return m.slimeMesh->GetMaterial()->MainTexture(); };
    EXPECT_EQ(shown(), m.SlimeTexture[static_cast<size_t>(m.RandomTexture)]);
    struct Case {
        size_t pictures;
        int from, to;
    };
    // A full copy, since the loop shortens the manager's own list and later cases need pictures
    // that an earlier one removed.
    const auto all = m.SlimeTexture;
    // The next index is from + 1, wrapped at the number of pictures: 2 goes to 3, 5 of six goes to
    // 0, and with a single picture 0 stays 0.
    for (const Case c : {Case{6, 2, 3}, Case{6, 5, 0}, Case{1, 0, 0}, Case{2, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.pictures << " pictures from " << c.from);
        m.SlimeTexture.assign(all.begin(), all.begin() + static_cast<long>(c.pictures));
        m.RandomTexture = c.from;
        ASSERT_TRUE(game.TapObject(*game.Find("Canvas/PictureBtn")));
        EXPECT_EQ(m.RandomTexture, c.to);
        EXPECT_EQ(shown(), m.SlimeTexture[static_cast<size_t>(c.to)]);
    }
    // One click for each of the four cases; the button sounds even when the single picture stays.
    EXPECT_EQ(game.PlayedCount("Sounds/clickSoundAudioClip"), 4);
    EXPECT_EQ(game.Platform().haptics.softImpacts, 0) << "a tap on the button never dents the slime";
}

TEST_F(SlimeTest, TheBackKeyReturnsToTheGallery) {
    game.PressKey(Key::Escape);
    game.Frame(2);
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, kGalleryScene);
}

// A deformer on a small mesh of its own, pushed where the plain formulas break down.
class DeformerFaults : public ::testing::Test {
protected:
    // The mesh is assigned before the deformer is added, and the frame then lets the deformer set
    // up its vertex arrays from it. No scene is loaded, so nothing else acts on this object.
    MeshDeformer& Make() {
        GameObject& o = game.GetEngine().GetWorld().CreateRoot("Blob");
        o.AddComponent<MeshRenderer>().mesh = MakeDomeMesh(1.0f, 0.5f, 4, 8);
        MeshDeformer& d = o.AddComponent<MeshDeformer>();
        game.Frame();
        return d;
    }
    static bool Finite(const MeshDeformer& d) {
        for (size_t i = 0; i < d.displacedVertices.size(); ++i) {
            const glm::vec3 p = d.displacedVertices[i], v = d.vertexVelocities[i], n = d.deformingMesh->normals[i];
            // One sum stands for nine checks: a NaN or an infinity in any term keeps the total
            // from being finite, and opposite infinities add up to NaN.
            if (!std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z + n.x + n.y + n.z)) return false;
        }
        return true;
    }
    GameHarness game;
};

TEST_F(DeformerFaults, APressExactlyAtAVertexLeavesTheMeshFinite) {
    MeshDeformer& d = Make();
    ASSERT_FALSE(d.displacedVertices.empty());
    // Copied, so the press point stays where the vertex was at the start. In the first frame their
    // distance is exactly zero, where a push has no direction and normalising it would give NaN.
    const glm::vec3 vertex = d.displacedVertices[0];
    for (int frame = 0; frame < 30; ++frame) {
        d.AddLocalForce(vertex, 10.0f, 1.0f / 60);
        game.Frame();
    }
    EXPECT_TRUE(Finite(d));
    // Guards against passing by ignoring the push altogether.
    EXPECT_GT(glm::length(d.displacedVertices[1] - d.originalVertices[1]), 1e-3f) << "its neighbours still move";
    // The same coincidence through the world space entry point, at a vertex that may already have
    // moved.
    d.AddDeformingForce(d.GetTransform().ToWorldPoint(d.displacedVertices[2]), 10.0f);
    game.Frame();
    EXPECT_TRUE(Finite(d));
}

TEST_F(DeformerFaults, AScaleOfZeroLeavesTheMeshFiniteAndItRecoversWhenScaledBack) {
    MeshDeformer& d = Make();
    // Pushed once at normal size, so the vertices already have speed when the scale drops to zero;
    // converting by that scale would then divide by zero.
    d.AddLocalForce(glm::vec3(0, 0, -2), 10.0f, 1.0f / 60);
    d.GetTransform().SetLocalScale(0.0f);
    for (int frame = 0; frame < 10; ++frame) {
        d.AddDeformingForce(glm::vec3(0, 0, -2), 10.0f);
        game.Frame();
    }
    EXPECT_EQ(d.uniformScale, 0.0f);
    EXPECT_TRUE(Finite(d));
    d.GetTransform().SetLocalScale(1.0f);
    // A NaN taken in at scale zero would never fade, so settling near rest shows that none got
    // into the positions or velocities.
    game.Run(8.0f);
    EXPECT_TRUE(Finite(d));
    for (size_t i = 0; i < d.displacedVertices.size(); ++i)
        EXPECT_LT(glm::length(d.displacedVertices[i] - d.originalVertices[i]), 1e-3f) << i;
}

}  // namespace
}  // namespace tp
