// Where there is no X server, nothing but Qt's own events tells the frame.
#include "ui/platform/frame_fit.h"

bool FrameFit::nativeEventFilter(const QByteArray&, void*, qintptr*)
{
    return false;
}
