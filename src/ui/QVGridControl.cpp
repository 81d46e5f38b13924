#include "ui/QVGridControl.h"

namespace ui {

void QVGridControl::UpdateAll() {
    const auto fill = beginFill();
    if (!fill) return;
    const auto [count, oldSize] = *fill;
    if (!useInitUpdateLoad) {
        immediateFill(count, oldSize);
        return;
    }
    // One cell a frame from the first; a fill still under way starts again.
    ++frameFill_;
    frameIndex_ = 0;
    frameCount_ = count;
    frameOldSize_ = oldSize;
    const engine::Ref<QVGridControl> self(this);
    initFrameLoadDelegate = [self] {
        if (QVGridControl* grid = self.get()) grid->frameStep();
    };
    _openUpdate = true;
}

void QVGridControl::frameStep() {
    const std::uint64_t fill = frameFill_;
    const int32_t index = frameIndex_;
    if (index < frameCount_) fillCell(index);
    finishFill(frameCount_, frameOldSize_);
    // A new fill from a script the step called starts from its own first cell.
    if (frameFill_ != fill) return;
    frameIndex_ = index + 1;
    if (frameIndex_ >= frameCount_) {
        useInitUpdateLoad = false;
        _openUpdate = false;
    }
}

void QVGridControl::onUpdate() {
    if (!_openUpdate || !initFrameLoadDelegate) return;
    // The step may replace itself (a new fill from a script it calls): run a copy.
    const InitFrameLoadDelegate step = initFrameLoadDelegate;
    step();
}

}  // namespace ui
