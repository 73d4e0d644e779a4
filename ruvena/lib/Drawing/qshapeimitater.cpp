/*
 * Draws another shape through its own drawer and style values; the mutex keeps SetImitatedShape
 * from exchanging the pointer during a draw, and without a shape nothing is drawn.
 */
#include "Drawing/qshapeimitater.h"

#include <QMutexLocker>

QShapeImitater::QShapeImitater(QObject* parent) : QIShapeBase(parent) {}

void QShapeImitater::SetImitatedShape(QIShapeBase* shape)
{
    QMutexLocker locker(&m_mutex);
    m_pImitatedShape = shape;
}

void QShapeImitater::Draw(HDC dc)
{
    QMutexLocker locker(&m_mutex);
    if (m_pImitatedShape) {
        m_pImitatedShape->DrawWithStyle(dc, &m_drawer, &m_strName, &m_color, &m_nPenStyle, &m_nSelectedMark,
                                        &m_area);
    }
}
