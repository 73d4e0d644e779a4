/*
 * Paints a portrait-like test picture on request. A presence flag and a frame counter, both atomic
 * and shared by the whole process, decide whether there is a picture and which number it bears.
 */
#include "facetta/simusbcamera.h"

#include <atomic>

#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>

namespace Facetta {

namespace {
std::atomic<bool> g_present{true};
std::atomic<int> g_frame{0};
} // namespace

void SimUsbCamera::SetPresent(bool present)
{
    g_present = present;
}

bool SimUsbCamera::IsPresent()
{
    return g_present;
}

QImage SimUsbCamera::GrabFrame()
{
    if (!g_present)
        return QImage();
    // Counted after the presence check, so calls made while the camera is absent use up no number;
    // the first frame is 1.
    const int frame = ++g_frame;
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, image.height());
    gradient.setColorAt(0, QColor(40, 70, 110));
    gradient.setColorAt(1, QColor(15, 25, 40));
    // A new QImage holds undefined pixels; this fill covers all of them.
    painter.fillRect(image.rect(), gradient);
    // A head and shoulders, so the cut portrait looks like one.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(210, 180, 150));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(320, 200), 70, 90);
    painter.setBrush(QColor(60, 60, 80));
    // Reaches down to 500 in a picture 480 high, so the shoulders run out of the lower edge.
    painter.drawRoundedRect(QRect(200, 300, 240, 200), 60, 60);
    painter.setPen(Qt::white);
    painter.drawText(QRect(10, 10, 620, 24), Qt::AlignLeft,
                     QStringLiteral("USB Camera  #%1  %2")
                         .arg(frame)
                         .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    return image;
}

} // namespace Facetta
