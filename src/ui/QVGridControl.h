#pragma once

#include <cstdint>
#include <functional>

#include "toolkit/Grid.h"
#include "ui/QVListControl.h"

namespace ui {

// The step of a grid control's per-frame fill.
using InitFrameLoadDelegate = std::function<void()>;

// The script-fed list on a toolkit grid (QVListControl says how it fills). With
// useInitUpdateLoad the next ordinary fill runs one cell a frame (a fill of n cells takes n
// frames); later fills are immediate until the script sets it again.
class QVGridControl : public engine::Cloneable<QVGridControl, QVListControl<toolkit::Grid>> {
public:
    QVGridControl() = default;
    QVGridControl(const QVGridControl& other)
        : engine::Cloneable<QVGridControl, QVListControl<toolkit::Grid>>(other),
          useInitUpdateLoad(other.useInitUpdateLoad) {}

    bool useInitUpdateLoad = false;
    bool _openUpdate = false;
    InitFrameLoadDelegate initFrameLoadDelegate;

    void UpdateAll() override;

protected:
    void onUpdate() override;

private:
    // The per-frame fill: the cell it fills next, the count and the cells there were.
    void frameStep();
    int32_t frameIndex_ = 0;
    int32_t frameCount_ = 0;
    int32_t frameOldSize_ = 0;
    std::uint64_t frameFill_ = 0;
};

}  // namespace ui
