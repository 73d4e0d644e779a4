#pragma once

class QString;
class QWidget;

// Swaps a page's form for a fresh load of fileName from uiDir, placed in the page's layout. The old form is
// taken out of the page before it goes, so that nothing of it is left among the page's children while the new
// one loads. form is null afterwards when the file holds no form; the page's slots are not connected here,
// since a page connects them only once it has found every child it needs.
void ReloadIvsForm(QWidget* page, QWidget*& form, const QString& uiDir, const QString& fileName);
