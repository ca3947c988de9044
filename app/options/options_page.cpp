/*
 * Turns scroll-bar actions into scroll codes and first-row positions for pages that show eight
 * types at a time. The scroller's QScrollBar reports each user action to the page as a code. The
 * page computes the new first type with ScrollPosition, binds its rows, and calls SetPosition,
 * whose flag keeps that programmatic change from coming back as another action.
 */
#include "app/options/options_page.h"

#include <algorithm>

int ScrollPosition(int code, int thumb, int current, int types) {
    // The last first type that still fills eight rows: 0 with 5 types, 12 with 20. For example,
    // Page Down from 10 gives 18, which is clamped to 12.
    const int last = std::max(0, types - kOptionsRows);
    int next = current;
    switch (code) {
        case kScrollLineUp:
            next = current - 1;
            break;
        case kScrollLineDown:
            next = current + 1;
            break;
        case kScrollPageUp:
            next = current - kOptionsRows;
            break;
        case kScrollPageDown:
            next = current + kOptionsRows;
            break;
        case kScrollThumbPosition:
            next = thumb;
            break;
        case kScrollTop:
            next = 0;
            break;
        case kScrollBottom:
            next = last;
            break;
        default:
            return current;
    }
    return std::clamp(next, 0, last);
}

QScrollBar* COptionsRowScroller::Create(COptionsPage* page, int types, QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setRange(0, std::max(0, types - kOptionsRows));
    bar->setSingleStep(1);
    bar->setPageStep(kOptionsRows);
    bar_ = bar;
    // The bar's own move is taken back: the page decides the position and sets it.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, page, [this, page](int action) {
        if (setting_ || !bar_) return;
        int code = kScrollEnd;
        switch (action) {
            case QAbstractSlider::SliderSingleStepSub:
                code = kScrollLineUp;
                break;
            case QAbstractSlider::SliderSingleStepAdd:
                code = kScrollLineDown;
                break;
            case QAbstractSlider::SliderPageStepSub:
                code = kScrollPageUp;
                break;
            case QAbstractSlider::SliderPageStepAdd:
                code = kScrollPageDown;
                break;
            case QAbstractSlider::SliderToMinimum:
                code = kScrollTop;
                break;
            case QAbstractSlider::SliderToMaximum:
                code = kScrollBottom;
                break;
            case QAbstractSlider::SliderMove:
                code = kScrollThumbTrack;
                break;
            default:
                return;
        }
        const int thumb = bar_->sliderPosition();
        // Puts the slider back at the value the page last set, so nothing moves until the page
        // calls SetPosition; during a drag the thumb stays under the mouse.
        if (code != kScrollThumbTrack) bar_->setSliderPosition(bar_->value());
        page->OnVScroll(code, thumb);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, page, [this, page] {
        if (bar_) page->OnVScroll(kScrollThumbPosition, bar_->sliderPosition());
    });
    return bar;
}

void COptionsRowScroller::SetPosition(int first) {
    if (!bar_) return;
    setting_ = true;
    bar_->setValue(first);
    setting_ = false;
}

// A drag only renumbers the rows, at the clamped thumb position, and leaves first_; the release
// then arrives as a thumb position and binds the rows.
void COptionsRowPage::OnVScroll(int code, int thumb) {
    if (code == kScrollThumbTrack) {
        ShowRowNumbers(ScrollPosition(kScrollThumbPosition, thumb, first_, types_));
        return;
    }
    if (code == kScrollEnd) return;
    BindRows(ScrollPosition(code, thumb, first_, types_));
}
