/*
 * Builds full-screen cards from UI objects and runs their countdown. Open lays out the panel, and
 * the other methods find its children by name to fill or rearrange them, so a child renamed in
 * Open must be renamed in them too. OnUpdate moves the countdown on, and Close marks the card
 * before destroying its root, which silences both the buttons and the countdown.
 */
#include "backend/sdl/platform/PlatformCard.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace tp {
namespace {

constexpr glm::vec2 kPanelSize{920.0f, 1240.0f};
constexpr glm::vec2 kButtonSize{400.0f, 140.0f};
constexpr glm::vec2 kChoiceSize{140.0f, 140.0f};
constexpr float kButtonGap = 32.0f;
constexpr float kPictureSide = 280.0f;
// A card with a picture grows by this much, so title, picture, body and status each keep a band.
constexpr float kPictureBand = 260.0f;
constexpr glm::vec4 kInk{0.24f, 0.16f, 0.12f, 1.0f};

// A white rounded square for the sliced panels and buttons, made once.
const Sprite& Rounded() {
    static const Sprite sprite = [] {
        constexpr int kSize = 96;
        constexpr float kRadius = 32.0f;
        // Every byte starts at 255, which is opaque white. Only the alpha is rewritten below, so
        // the image's colour tints the shape.
        std::vector<uint8_t> px(static_cast<size_t>(kSize * kSize) * 4u, 255);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float fx = static_cast<float>(x) + 0.5f;
                const float fy = static_cast<float>(y) + 0.5f;
                // The nearest point of the inner square from 32 to 64; the distance to it rounds
                // the corners. The corner pixel is 44.5 away and gets alpha 0, while a pixel
                // halfway down the left side is 31.5 away and gets 255.
                const float cx = std::clamp(fx, kRadius, kSize - kRadius);
                const float cy = std::clamp(fy, kRadius, kSize - kRadius);
                const float d = std::hypot(fx - cx, fy - cy);
                px[static_cast<size_t>(y * kSize + x) * 4u + 3] =
                    static_cast<uint8_t>(std::clamp(kRadius - d + 0.5f, 0.0f, 1.0f) * 255.0f);
            }
        Sprite s;
        s.texture = std::make_shared<Texture>(kSize, kSize, std::move(px));
        s.texture->name = "PlatformCard/Rounded";
        // The borders equal the radius, so the corners keep their shape while the middle
        // stretches.
        s.border = {kRadius, kRadius, kRadius, kRadius};
        return s;
    }();
    return sprite;
}

GameObject& Child(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject& o = parent.AddChild(name);
    o.AddComponent<UiRect>().Place(anchor, position, size);
    return o;
}

UiText& Text(GameObject& o, const std::string& text, float size, glm::vec4 color) {
    UiText& t = o.AddComponent<UiText>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    return t;
}

UiImage& Rounded(GameObject& o, glm::vec4 color) {
    UiImage& image = o.AddComponent<UiImage>();
    image.sprite = Rounded();
    image.type = UiImageType::Sliced;
    image.color = color;
    return image;
}

}  // namespace

PlatformCard& PlatformCard::Open(const std::string& name, const std::string& title, const std::string& body) {
    World& world = Engine::Current().GetWorld();
    world.BeginBuild();
    GameObject& root = world.CreateRoot(name);
    root.AddComponent<UiCanvas>().sortOrder = kSortOrder;
    root.AddComponent<UiRect>().Stretch();
    root.AddComponent<UiImage>().color = {0.02f, 0.04f, 0.1f, 0.78f};  // the backdrop takes every pointer

    GameObject& panel = Child(root, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, kPanelSize);
    Rounded(panel, kCardCream);
    // From the top: title, picture, body, status, choices, buttons.
    Text(Child(panel, "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, {840.0f, 150.0f}), title, 96.0f, kCardRed).font = "Lobster";
    Text(Child(panel, "Body", {0.5f, 0.5f}, {0.0f, 60.0f}, {820.0f, 250.0f}), body, 52.0f, kInk);
    Text(Child(panel, "Status", {0.5f, 0.0f}, {0.0f, 440.0f}, {820.0f, 90.0f}), "", 56.0f, kCardGreen);
    Child(panel, "Choices", {0.5f, 0.0f}, {0.0f, 300.0f}, {kPanelSize.x - 80.0f, kChoiceSize.y});
    Child(panel, "Buttons", {0.5f, 0.0f}, {0.0f, 130.0f}, {kPanelSize.x - 80.0f, kButtonSize.y});

    PlatformCard& card = root.AddComponent<PlatformCard>();
    world.MakePersistent(root);
    world.EndBuild();
    return card;
}

// Looked up at each call, so the card keeps no pointer to it. Open makes the panel before it adds
// this component, so it is there to be found.
GameObject& PlatformCard::Panel() const { return *Owner().FindChild("Panel"); }

void PlatformCard::SetPicture(std::shared_ptr<Texture> picture) {
    // An empty picture leaves the card as it was; letting it through could also divide by zero in
    // the scale below.
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) return;
    // Fit inside a square between the title and the body, keeping the picture's shape.
    const float w = static_cast<float>(picture->Width());
    const float h = static_cast<float>(picture->Height());
    // The longer side becomes 280, for small pictures as well as large: 1120 by 560 gets a scale
    // of 0.25 and shows as 280 by 140.
    const float scale = kPictureSide / std::max(w, h);
    // A second call reuses the object made by the first and swaps its sprite.
    GameObject* existing = Panel().FindChild("Picture");
    // The panel grows by a band, taken between the title and the body: the picture's top sits
    // 20 under the title, and the body moves down to stay clear of the picture's bottom.
    const float height = kPanelSize.y + kPictureBand;
    // The height is set from the constants, 1240 + 260 = 1500, and not added to the current one,
    // so a repeated call does not grow the panel again.
    Panel().GetComponent<UiRect>()->size = {kPanelSize.x, height};
    // Measured up from the panel's centre: 1500 / 2 - 270 = 480.
    const float top = height / 2 - 270.0f;  // the title takes the top 250
    const glm::vec2 size{w * scale, h * scale};
    GameObject& o = existing ? *existing : Child(Panel(), "Picture", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    UiRect& rect = *o.GetComponent<UiRect>();
    rect.size = size;
    // The middle of the 280 square, 480 - 140 = 340. A wide picture is thus centred in the square
    // and does not hang from its top.
    rect.offset = {0.0f, top - kPictureSide / 2};
    // The body takes all that is left down to the status line, room for a link of several lines.
    UiRect& body = *Panel().FindChild("Body")->GetComponent<UiRect>();
    body.size = {820.0f, 380.0f};
    // 480 - 280 - 20 - 190 = -10. The 190 is half the body's height, so the body's top lies at
    // 180, which is 20 under the picture's square.
    body.offset = {0.0f, top - kPictureSide - 20.0f - 190.0f};
    UiImage* image = o.GetComponent<UiImage>();
    if (!image) image = &o.AddComponent<UiImage>();
    image->sprite = Sprite{.texture = std::move(picture), .name = "PlatformCard/Picture"};
}

UiButton& PlatformCard::AddButton(const std::string& name, const std::string& label, glm::vec4 color,
                                  std::function<void()> onClick, CardRow row) {
    GameObject& parent = *Panel().FindChild(row == CardRow::Buttons ? "Buttons" : "Choices");
    const glm::vec2 size = row == CardRow::Buttons ? kButtonSize : kChoiceSize;
    // Buttons share their row, centred, in the order added.
    const float count = static_cast<float>(parent.ChildCount() + 1);
    // The count includes the button about to be added. A second wide button makes 832, so the
    // first moves to -216 and the new one goes to 216. Five choices take 828 of the row's 840; a
    // third wide button would need 1264 and overrun it.
    const float width = size.x * count + kButtonGap * (count - 1.0f);
    for (size_t i = 0; i < parent.ChildCount(); ++i)
        parent.Child(i)->GetComponent<UiRect>()->offset.x =
            -width / 2 + size.x / 2 + static_cast<float>(i) * (size.x + kButtonGap);
    GameObject& b = Child(parent, name, {0.5f, 0.5f}, {width / 2 - size.x / 2, 0.0f}, size);
    Rounded(b, color);
    UiButton& button = b.AddComponent<UiButton>();
    GameObject& l = b.AddChild("Label");
    l.AddComponent<UiRect>().Stretch();
    UiText& text = Text(l, label, 64.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    text.outlineColor = {0.2f, 0.06f, 0.04f, 1.0f};
    text.outlineWidth = 4.0f;
    // The test on closing_ stops a second press in the same frame from answering twice.
    button.onClick.Add(*this, &button, [this, onClick = std::move(onClick)] {
        if (!closing_ && onClick) onClick();
    });
    return button;
}

void PlatformCard::SetStatus(const std::string& text) { Panel().FindChild("Status")->GetComponent<UiText>()->text = text; }

const std::string& PlatformCard::Status() const { return Panel().FindChild("Status")->GetComponent<UiText>()->text; }

void PlatformCard::StartCountdown(float seconds, std::function<std::string(int)> tick, std::function<void()> done) {
    // A negative time counts as zero. Even then done is left to the next OnUpdate, so the caller
    // can finish building the card first.
    countdown_ = std::max(0.0f, seconds);
    counting_ = true;
    tick_ = std::move(tick);
    done_ = std::move(done);
    // Rounded up, so 4.2 seconds left reads as 5 and the text does not reach 0 while time remains.
    if (tick_) SetStatus(tick_(static_cast<int>(std::ceil(countdown_))));
}

void PlatformCard::OnUpdate() {
    // A closing card stops counting, so done does not run for a card closed early.
    if (!counting_ || closing_) return;
    countdown_ = std::max(0.0f, countdown_ - Time::Delta());
    if (countdown_ > 0.0f) {
        if (tick_) SetStatus(tick_(static_cast<int>(std::ceil(countdown_))));
        return;
    }
    // Cleared first, so that done runs once per countdown. No tick is sent for zero: the last text
    // stays until done replaces it.
    counting_ = false;
    if (done_) done_();
}

// Button callbacks call this from inside their own click, so they rely on the card lasting until
// the end of the frame. Further calls do nothing.
void PlatformCard::Close() {
    if (closing_) return;
    closing_ = true;
    Destroy(Owner());
}

}  // namespace tp
