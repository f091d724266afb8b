#include "platform/widgets/ThreeDFrame.h"

ThreeDFrame::ThreeDFrame(QWidget *parent)
    : QGroupBox(parent)
{
}
