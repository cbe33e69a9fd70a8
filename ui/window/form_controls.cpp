// The layout's controls and the small operations the handlers share.
#include "ui/window/form_controls.h"

#include "ui/widgets/tick_timer.h"
#include "ui/widgets/toggle_button.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

namespace {

// Builds the window's controls at given positions and wraps a few changes to them. Each Make
// function creates its object under a parent, which then owns and deletes it, and sets an object
// name by which it can be found. The Set functions act on existing timers and labels; the timer
// ones do nothing when the requested state already holds.
constexpr int kBoldPixels = 13;

}  // namespace

QFont BoldFont(const QWidget* window)
{
    // A copy, so the window keeps its own font; the pixel size replaces whatever size was
    // inherited.
    QFont font = window->font();
    font.setPixelSize(kBoldPixels);
    font.setBold(true);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft, bool bold, QSize size)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (bold)
        label->setFont(BoldFont(parent));
    label->move(topLeft);
    // The width is a minimum: 50x13 for a text that needs 62 pixels gives 62x13. The bold font
    // must be set before this, as sizeHint() measures with it.
    if (size.isValid())
        label->resize(std::max(size.width(), label->sizeHint().width()), size.height());
    else
        label->adjustSize();
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry, bool toggle)
{
    auto* button = toggle ? new ToggleButton(text, parent) : new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

QSlider* MakeTrackBar(QWidget* parent, const char* name, const QRect& geometry, int min, int max, int position,
                      int tickEvery)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setGeometry(geometry);
    // The range goes first: setValue() clamps to it, so under QSlider's default 0 to 99 a position
    // of 150 would become 99.
    slider->setRange(min, max);
    slider->setValue(position);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tickEvery);
    return slider;
}

QFrame* MakeBevel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(geometry);
    return bevel;
}

TickTimer* MakeTimer(QObject* parent, const char* name, int interval)
{
    auto* timer = new TickTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    return timer;
}

void SetTimerEnabled(TickTimer* timer, bool enabled)
{
    // start() on a running timer would restart its grid of deadlines and emit restarted().
    if (enabled == timer->isActive())
        return;
    if (enabled)
        timer->start();
    else
        timer->stop();
}

void SetTimerInterval(TickTimer* timer, int interval)
{
    if (timer->interval() != interval)
        timer->setInterval(interval);
}

void SetAutoSizedText(QLabel* label, const QString& text)
{
    label->setText(text);
    // Nothing else resizes the label here, so its size is taken again from the new text.
    label->adjustSize();
}
