#pragma once
// A short message that fades in and hides itself after a while.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class UiGroup;
class UiText;

class Toast : public Cloneable<Toast> {
public:
    void Show(const std::string& message, float hideDelay);
    void Hide();

    void OnCreated() override;
    void OnDestroyed() override;

    static inline Ref<Toast> current;
    Ref<UiText> toast_Text;
    Ref<UiGroup> _canvasGroup;
};

}  // namespace tp
