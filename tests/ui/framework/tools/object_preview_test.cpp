/*
 * Exercises ObjectPreview, a row of models that can be spun by dragging, stepped through and
 * zoomed to a close-up. The Carousel fixture builds the row, counts the start and end events of a
 * rotation and plays the drag input. Slides, zooms and braking take time, so the tests check the
 * state right after a call and again after the engine has run.
 */
#include "engine/scene/scene_object.h"
#include "support/test_engine.h"
#include "ui/framework/tools/object_preview.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

struct Carousel {
    TestEngine Engine;
    SceneObject& Row = SceneObject::Create("Row");
    SceneObject& Close = SceneObject::Create("Close");
    ObjectPreview& Preview = Spawn<ObjectPreview>();
    int Starts = 0;
    int Ends = 0;
    // The subscriptions come after the counters and Preview, since members are built in that order
    // and these use both.
    Subscription Started = Preview.OnStartRotation.Listen([this] { ++Starts; });
    Subscription Ended = Preview.OnEndRotation.Listen([this] { ++Ends; });

    explicit Carousel(int count = 3) {
        Close.SetPosition({0, 0, -3});
        Preview._modelsRoot = Row;
        Preview._closeViewModelRoot = Close;
        // Models stand 2 apart along x, so with three of them the last is at x = 4.
        for (int i = 0; i < count; ++i) {
            Preview.AddModel(Row.AddChild("Model" + std::to_string(i)));
        }
        Engine.RunFrames(1);
    }

    SceneObject& Model(int i) const { return *Preview.models[static_cast<std::size_t>(i)]; }

    // Leaves the drag open: the caller ends it with OnEndDrag, which lets a test look at the speed
    // while it is held.
    void Drag(float dx) {
        Preview.OnBeginDrag({});
        Preview.OnDrag({.Delta = {dx, 0}, .IsDragging = true});
    }
};

TEST(ObjectPreviewTest, ADragSpinsTheModelsAndTheSpinBrakesToAStopWithoutReversing) {
    Carousel carousel;
    EXPECT_EQ(carousel.Model(2).LocalPosition(), Vec3(4, 0, 0));
    carousel.Drag(10);
    // A drag of 10 to the right gives -120, which is -12 for each unit moved.
    EXPECT_NEAR(carousel.Preview.SpeedX(), -120, 1e-3f);
    EXPECT_EQ(carousel.Starts, 1);
    // Held: the braking base is 500.
    carousel.Engine.RunFrames(1);
    // The 7.2 is 0.06 * 120. One frame of 1/60 s takes off (500 + 51.84) / 60 = 9.2, so the speed
    // goes from -120 to about -110.8.
    EXPECT_NEAR(carousel.Preview.SpeedX(), -120 + (500 + 7.2f * 7.2f) / 60, 0.01f);
    carousel.Preview.OnEndDrag({});
    EXPECT_EQ(carousel.Ends, 1);
    const float released = carousel.Preview.SpeedX();
    carousel.Engine.RunFrames(1);
    const float byspeed = 0.06f * released;
    // After release the base drops from 500 to 90. From -110.8 the speed part is 6.65 squared, or
    // 44.2, so this frame takes off only (90 + 44.2) / 60 = 2.24.
    EXPECT_NEAR(carousel.Preview.SpeedX(), released + (90 + byspeed * byspeed) / 60, 0.01f);

    float lowest = 0;
    ASSERT_TRUE(carousel.Engine.RunUntil([&] {
        // Despite its name this keeps the highest speed seen. The spin is negative, so a value
        // above 0 would mean that braking overshot and turned the models back.
        lowest = std::max(lowest, carousel.Preview.SpeedX());
        return carousel.Preview.SpeedX() == 0;
    }));
    EXPECT_EQ(lowest, 0);
    // Every model shares the spin about the up axis.
    const float angle = carousel.Preview.AngleY();
    EXPECT_LT(angle, -10);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(glm::distance(carousel.Model(i).Forward(), AngleAxis(angle, Axis::Up) * Axis::Forward), 1e-4f);
    }
}

TEST(ObjectPreviewTest, SteppingSlidesModelsAndZoomingMovesTheCurrentOneToTheCloseUp) {
    Carousel carousel;
    ObjectPreview& preview = carousel.Preview;
    preview.ShowPrev();
    EXPECT_EQ(preview.CurrentIndex(), 0);
    preview.ShowNext();
    // The slide has only begun: model 1 is still at x = 2 and reaches 0 during the next second,
    // while model 0 moves to -2.
    EXPECT_EQ(carousel.Model(1).LocalPosition(), Vec3(2, 0, 0));
    carousel.Engine.RunSeconds(1);
    EXPECT_EQ(preview.CurrentIndex(), 1);
    EXPECT_NEAR(carousel.Model(1).LocalPosition().x, 0, 1e-4f);
    EXPECT_NEAR(carousel.Model(0).LocalPosition().x, -2, 1e-4f);
    preview.ShowIndex(2);
    // Model 2 is the last one, so this step has no effect and the index stays 2.
    preview.ShowNext();
    carousel.Engine.RunSeconds(1);
    EXPECT_EQ(preview.CurrentIndex(), 2);

    preview.ToggleZoom();
    EXPECT_EQ(preview.CurrentState(), ObjectPreview::State::Zooming);
    EXPECT_TRUE(preview.IsZoomed());
    // The model changes parent at once, while its way to the close-up position takes time.
    EXPECT_EQ(carousel.Model(2).Parent(), &carousel.Close);
    // Ignored while the zoom runs; a drag then raises no start, but its end still sets the state idle.
    preview.ToggleZoom();
    EXPECT_TRUE(preview.IsZoomed());
    carousel.Drag(5);
    EXPECT_EQ(carousel.Starts, 0);
    preview.OnEndDrag({});
    EXPECT_EQ(carousel.Ends, 1);
    EXPECT_EQ(preview.CurrentState(), ObjectPreview::State::Idle);
    // The zoom's movement goes on although the drag's end has already set the state to idle.
    carousel.Engine.RunSeconds(1);
    EXPECT_NEAR(glm::distance(carousel.Model(2).Position(), carousel.Close.Position()), 0, 1e-4f);

    // Stepping while zoomed sends the model back to its place in the row first.
    preview.ShowPrev();
    EXPECT_FALSE(preview.IsZoomed());
    EXPECT_EQ(carousel.Model(2).Parent(), &carousel.Row);
    carousel.Engine.RunSeconds(1);
    EXPECT_EQ(preview.CurrentState(), ObjectPreview::State::Idle);

    Carousel plain;
    // Without a close-up root there is nowhere to zoom to, so ToggleZoom leaves the state idle.
    plain.Preview._closeViewModelRoot = nullptr;
    plain.Preview.ToggleZoom();
    EXPECT_EQ(plain.Preview.CurrentState(), ObjectPreview::State::Idle);
    // A model added again moves to the end of the row.
    plain.Preview.AddModel(plain.Model(0));
    EXPECT_EQ(plain.Model(2).Name(), "Model0");
    EXPECT_EQ(plain.Model(2).LocalPosition(), Vec3(4, 0, 0));
}

} // namespace
} // namespace kovar
