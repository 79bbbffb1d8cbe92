#pragma once
// The full-screen cards with which the desktop stands in for the phone's own screens (a rewarded
// ad, the share sheet, the review card). A card is a persistent root of its own with a canvas above
// every other, a dimmed backdrop that takes every pointer (nothing of the game under it reacts),
// and a cream panel: a title, an optional picture, a body, a status line, a row of small choice
// buttons and a row of buttons.
//
// Objects, for tests and scripts: "<name>/Panel/Title", "<name>/Panel/Picture", "<name>/Panel/Body",
// "<name>/Panel/Status", "<name>/Panel/Buttons/<button name>" and "<name>/Panel/Choices/<button
// name>", each button with its "Label".

#include <functional>
#include <memory>
#include <string>
#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace tp {

class Texture;
class UiButton;
class UiText;

enum class CardRow { Buttons, Choices };  // wide buttons at the bottom, small ones above them

class PlatformCard : public Cloneable<PlatformCard> {
public:
    static constexpr int kSortOrder = 30000;  // above every canvas of the game

    // Building: a new card, shown at once and kept across scene loads until closed
    static PlatformCard& Open(const std::string& name, const std::string& title, const std::string& body);
    void SetPicture(std::shared_ptr<Texture> picture);
    UiButton& AddButton(const std::string& name, const std::string& label, glm::vec4 color, std::function<void()> onClick,
                        CardRow row = CardRow::Buttons);
    void SetStatus(const std::string& text);
    const std::string& Status() const;

    // A countdown shown in the status line: tick gets the whole seconds left, then done runs once
    void StartCountdown(float seconds, std::function<std::string(int secondsLeft)> tick, std::function<void()> done);
    float CountdownLeft() const { return countdown_; }

    // Closing: the card goes at the end of the frame; buttons do nothing once it is closing
    void Close();
    bool Closing() const { return closing_; }

    // Hooks
    void OnUpdate() override;

private:
    GameObject& Panel() const;

    float countdown_ = 0.0f;
    bool counting_ = false;
    bool closing_ = false;
    std::function<std::string(int)> tick_;
    std::function<void()> done_;
};

// Colours of the cards, from the game's interface palette.
inline constexpr glm::vec4 kCardRed{0.898f, 0.224f, 0.208f, 1.0f};
inline constexpr glm::vec4 kCardGreen{0.18f, 0.49f, 0.196f, 1.0f};
inline constexpr glm::vec4 kCardGold{1.0f, 0.757f, 0.027f, 1.0f};
inline constexpr glm::vec4 kCardCream{1.0f, 0.973f, 0.882f, 1.0f};

}  // namespace tp
