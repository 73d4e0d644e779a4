/*
 * Puts the product's style and sheet on the running application in the constructor and undoes both
 * in the destructor.
 */
#include "support/productlook.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

#include "orvessastyle.h"
#include "support/korvanetestenv.h"

ProductLook::ProductLook()
    : m_styleName(QApplication::style()->objectName())
{
    QApplication::setStyle(new ORVESSASTYLE::OrvessaStyle());
    QFile sheet(KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/Skin/theme1/Tal_Style.css"));
    m_applied = sheet.open(QIODevice::ReadOnly);
    if (m_applied)
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

ProductLook::~ProductLook()
{
    qApp->setStyleSheet(QString());
    // Qt deletes a replaced application style, so the earlier one is made again from its saved
    // name.
    QApplication::setStyle(m_styleName);
}
