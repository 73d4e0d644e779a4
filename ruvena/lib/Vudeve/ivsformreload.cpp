/*
 * Replaces the form a page shows and updates the caller's pointer with it.
 */
#include "Vudeve/ivsformreload.h"

#include <QLayout>
#include <QString>
#include <QWidget>

#include "Vudeve/qivsuiloader.h"

void ReloadIvsForm(QWidget* page, QWidget*& form, const QString& uiDir, const QString& fileName)
{
    if (form) {
        form->setParent(nullptr);
        delete form;
        form = nullptr;
    }
    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    form = loader.LoadUiFile(fileName, page);
    // The page must already have a layout; unlike EmbedIvsForm, this makes none.
    if (form)
        page->layout()->addWidget(form);
}
