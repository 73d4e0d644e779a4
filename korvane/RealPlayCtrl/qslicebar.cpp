#include "RealPlayCtrl/qslicebar.h"

#include <QResizeEvent>

QSliceBar::QSliceBar(QWidget* parent) : QWidget(parent)
{
}

QSliceBar::~QSliceBar() = default;

void QSliceBar::UpdatePages(int /*windowsPerPage*/, int /*windowsUsed*/)
{
}

void QSliceBar::SetCurrentPage(int /*page*/)
{
}

void QSliceBar::OnBtnClicked()
{
}

void QSliceBar::OnBtnLeftClicked()
{
}

void QSliceBar::OnBtnRightClicked()
{
}

void QSliceBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}
