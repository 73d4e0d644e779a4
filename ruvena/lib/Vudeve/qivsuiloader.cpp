/*
 * Builds widgets from form files and puts the library's own classes in where a form names them.
 * LoadUiFile opens a file in the directory given to SetUiPath and passes it to QUiLoader::load,
 * which calls createWidget for the widgets of the form. createWidget looks the class name up in a
 * table of factory functions and leaves other names to Qt. Pages with a form of their own are set
 * up inside their factory from the same directory, so the path has to be set before loading.
 */
#include "qivsuiloader.h"

#include <QFile>
#include <QHash>
#include <QWidget>

#include "qcheckcombobox.h"
#include "qtooltipslider.h"
#include "Dialogs/qtimesectionsbar.h"
#include "Dialogs/qtimesettingwidget.h"
#include "Dialogs/qalarmmessagewidget.h"
#include "Dialogs/qruleparamconfigwidget.h"
#include "Drawing/qptzdrawwidget.h"
#include "MasterSlave/qmasterdrawwidget.h"
#include "MasterSlave/qmasterslavecalibwidget.h"
#include "MasterSlave/qmasterslaveparkingwidget.h"
#include "MasterSlave/qslaveplatewidget.h"
#include "Pages/qatmconfigwidget.h"
#include "Pages/qfaceconfigwidget.h"
#include "Pages/qnormalconfigwidget.h"
#include "Pages/qobjectfilterwidget.h"
#include "Traffic/qipctrafficeventwidget.h"
#include "Traffic/qintellitrackparkingwidget.h"
#include "Traffic/qlaneparamconfigwidget.h"
#include "Traffic/qsdtrafficeventwidget.h"

namespace {
// A library class a form may name: how to build it once its parent is known. Pages that load a form of
// their own get the loader's form directory and an empty style (their look comes from the editor's sheet).
using WidgetFactory = QWidget* (*)(QWidget* parent, const QString& name, const QString& uiDir);

// The directory parameter is unnamed because it is not used; it is there to give this factory the
// WidgetFactory signature, so that it fits the same table as the others.
template <typename T>
QWidget* Named(QWidget* parent, const QString& name, const QString&)
{
    T* widget = new T(parent);
    widget->setObjectName(name);
    return widget;
}

// T needs a constructor taking the parent and an InitView taking two strings. The page has loaded
// its own form by the time it is returned, and the loader applies the properties of the outer form
// after that.
template <typename T>
QWidget* NamedPage(QWidget* parent, const QString& name, const QString& uiDir)
{
    T* widget = new T(parent);
    widget->setObjectName(name);
    widget->InitView(uiDir, QString());
    return widget;
}

// Widgets that load their form through SetViewStyle instead of InitView.
template <typename T>
QWidget* NamedStyledPage(QWidget* parent, const QString& name, const QString& uiDir)
{
    T* widget = new T(parent);
    widget->setObjectName(name);
    widget->SetViewStyle(uiDir, QString());
    return widget;
}

// One row per library class that forms name: Named for widgets that need nothing more, NamedPage for pages
// that load their own form from the same directory.
const QHash<QString, WidgetFactory>& LibraryClasses()
{
    // Filled at the first call and kept for the life of the program. The keys must match the class
    // names in the forms exactly, including upper and lower case.
    static const QHash<QString, WidgetFactory> classes = {
        {QStringLiteral("QCheckComboBox"), &Named<QCheckComboBox>},
        {QStringLiteral("QToolTipSlider"), &Named<QToolTipSlider>},
        {QStringLiteral("QDrawWidget"), &Named<QDrawWidget>},
        {QStringLiteral("QPTZDrawWidget"), &Named<QPTZDrawWidget>},
        {QStringLiteral("QObjectFilterWidget"), &NamedPage<QObjectFilterWidget>},
        {QStringLiteral("QTimeSectionsBar"), &Named<QTimeSectionsBar>},
        {QStringLiteral("QTimeSettingWidget"), &NamedStyledPage<QTimeSettingWidget>},
        {QStringLiteral("QLaneParamConfigWidget"), &NamedPage<QLaneParamConfigWidget>},
        {QStringLiteral("QAlarmMessageWidget"), &Named<QAlarmMessageWidget>},
        {QStringLiteral("QRuleParamConfigWidget"), &Named<QRuleParamConfigWidget>},
        {QStringLiteral("QNormalConfigWidget"), &NamedPage<QNormalConfigWidget>},
        {QStringLiteral("QFaceConfigWidget"), &NamedPage<QFaceConfigWidget>},
        {QStringLiteral("QATMConfigWidget"), &NamedPage<QATMConfigWidget>},
        {QStringLiteral("QSDTrafficEventWidget"), &NamedPage<QSDTrafficEventWidget>},
        {QStringLiteral("QIPCTrafficEventWidget"), &NamedPage<QIPCTrafficEventWidget>},
        {QStringLiteral("QIntelliTrackParkingWidget"), &NamedPage<QIntelliTrackParkingWidget>},
        {QStringLiteral("QMasterDrawWidget"), &Named<QMasterDrawWidget>},
        {QStringLiteral("QMasterSlaveCalibWidget"), &NamedPage<QMasterSlaveCalibWidget>},
        {QStringLiteral("QMasterSlaveParkingWidget"), &NamedPage<QMasterSlaveParkingWidget>},
        {QStringLiteral("QSlavePlateWidget"), &NamedPage<QSlavePlateWidget>},
    };
    return classes;
}
} // namespace

QIvsUiLoader::QIvsUiLoader(QObject* parent)
    : QUiLoader(parent)
{
}

QIvsUiLoader::~QIvsUiLoader() = default;

void QIvsUiLoader::SetUiPath(const QString& dir)
{
    m_uiDir = dir;
}

QWidget* QIvsUiLoader::LoadUiFile(const QString& fileName, QWidget* parent)
{
    // The slash is added here: "forms" and "Name.ui" give "forms/Name.ui".
    QFile file(m_uiDir + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // The root widget becomes a child of parent, which then owns it. Library classes inside the
    // form come through createWidget below while this call runs.
    QWidget* root = load(&file, parent);
    file.close();
    return root;
}

QWidget* QIvsUiLoader::createWidget(const QString& className, QWidget* parent, const QString& name)
{
    // A name outside the table, such as "QLabel", gives the end iterator, which must not be
    // dereferenced, so it goes to Qt's own createWidget instead.
    const auto factory = LibraryClasses().constFind(className);
    if (factory != LibraryClasses().constEnd())
        return (*factory)(parent, name, m_uiDir);
    return QUiLoader::createWidget(className, parent, name);
}
