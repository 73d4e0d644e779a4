#include "Traffic/referencesizes.h"

#include <algorithm>
#include <cstring>

#include <QSize>

#include "Drawing/qshaperectangular.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsanalysemodule.h"

QShapeRectangular* AppendReferSize(QList<QShapeRectangular*>& list, QShapeRectangular* rectangle)
{
    if (!list.isEmpty()) {
        QShapeRectangular* first = list.first();
        const QSize ratio = first->GetSize();
        if (list.size() == 1) {
            first->SetRatio(ratio.width(), ratio.height());
            first->SetDrawMode(1);
        }
        rectangle->SetRatio(ratio.width(), ratio.height());
        rectangle->SetDrawMode(1);
    }
    list.append(rectangle);
    return rectangle;
}

void ReadModuleReferSize(const IvsAnalyseModuleEntry& entry, int i, int centre[2], float size[2])
{
    const IvsReferSize& refer = entry.referSizes[i];
    centre[0] = refer.nCenterX;
    centre[1] = refer.nCenterY;
    size[0] = entry.fBaseWidth * refer.fRatio;
    size[1] = entry.fBaseHeight * refer.fRatio;
}

void WriteModuleReferSizes(QDrawWidget* canvas, const QList<QShapeRectangular*>& rectangles,
                           IvsAnalyseModuleEntry* entry)
{
    const int count = std::min(int(rectangles.size()), int(kIvsMaxReferSizes));
    entry->nReferSizeCount = count;
    for (IvsReferSize& refer : entry->referSizes)
        refer = IvsReferSize();
    entry->fBaseWidth = entry->fBaseHeight = 0.0f;
    entry->baseSizeCopy[0] = entry->baseSizeCopy[1] = 0;
    float firstWidth = 0.0f;
    for (int i = 0; i < count; ++i) {
        int centre[2] = {};
        float size[2] = {};
        GetRectShapeInfo(canvas, rectangles.at(i), centre, size);
        IvsReferSize& refer = entry->referSizes[i];
        refer.nCenterX = centre[0];
        refer.nCenterY = centre[1];
        if (i == 0) {
            firstWidth = size[0];
            entry->fBaseWidth = size[0];
            entry->fBaseHeight = size[1];
            std::memcpy(&entry->baseSizeCopy[0], &entry->fBaseWidth, sizeof(float));
            std::memcpy(&entry->baseSizeCopy[1], &entry->fBaseHeight, sizeof(float));
            refer.fRatio = 1.0f;
        } else {
            refer.fRatio = firstWidth != 0.0f ? size[0] / firstWidth : 0.0f;
        }
    }
}
