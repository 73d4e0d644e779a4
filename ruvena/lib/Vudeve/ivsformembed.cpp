/*
 * Joins a loaded form to its host, layout first and signals second.
 */
#include "Vudeve/ivsformembed.h"

#include <QMetaObject>
#include <QVBoxLayout>
#include <QWidget>

void EmbedIvsForm(QWidget* host, QWidget* form)
{
    if (!host || !form)
        return;
    QLayout* box = host->layout();
    if (!box)
        box = new QVBoxLayout(host);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(form);
    // Runs last because it searches the host's children, which include the form once addWidget has
    // placed it.
    QMetaObject::connectSlotsByName(host);
}
