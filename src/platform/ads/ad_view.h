#pragma once

#include <functional>
#include <string>

#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace sudsy {

// How a simulated ad looks on screen: a full-screen card with a title, a caption, a countdown and a close control,
// or a banner strip. It takes every pointer event that reaches it, so nothing under it is touched; a click on the
// close control calls `onClose`. Made and driven by the AdsService.
class AdView : public Graphic, public PointerHandler {
public:
    bool banner = false;
    std::string title;
    std::string caption;
    // Real time at which the ad closes by itself; negative: it does not.
    double closesAt = -1.0;
    std::function<void()> onClose;

    void Draw(const UiDrawContext& context) const override;
    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, PointerEventData& data) override;

private:
    void DrawFullScreen(RenderDevice& device) const;
    void DrawBanner(RenderDevice& device) const;
};

} // namespace sudsy
