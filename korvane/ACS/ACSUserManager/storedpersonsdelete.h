#pragma once

#include <QList>

class QWidget;

namespace MeridModel {
class ACSUserDataManager;
}

// Removes persons from the person store together with their person numbers, after the controllers have let
// them go. A store that keeps them keeps their numbers too, so the page's refresh shows them again; the
// operator is told why ("Delete failure", titled and translated in the calling page's context) and the
// result is false. No store, or no persons, is nothing to refuse.
bool DeleteStoredPersons(QWidget* page, const char* context, MeridModel::ACSUserDataManager* store,
                         const QList<qint64>& codes);
