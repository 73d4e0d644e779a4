#pragma once

#include <QString>
#include <QVector>

#include "meridmodel/acsperson.h"

// The person store's own part of an import, without the page around it: the persons the import took,
// written into a store of their own in a fresh folder in the import's groups of 1,000, and one look-up of
// the identifier for every row of the list, as the row checks make.
struct ImportBaseline
{
    double seconds = 0;
};

// False when the scratch store cannot be used or refuses a group.
bool MeasureImportBaseline(const QVector<MeridModel::_PERSON>& taken, int listRows, const QString& scratchDir,
                           ImportBaseline& result);
