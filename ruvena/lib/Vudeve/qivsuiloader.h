#pragma once

#include <QString>
#include <QUiLoader>

class QWidget;

// Builds the library's windows from the form files a host ships in its form directory. Forms may name the
// library's own widget classes; createWidget builds those (and gives the pages that load a form of their own
// the same directory), every other class is Qt's.
//
// Use: construct with no parent, SetUiPath(dir), LoadUiFile("Name.ui", parentWidget), then find the
// children by object name and class.
class QIvsUiLoader : public QUiLoader
{
    Q_OBJECT

public:
    explicit QIvsUiLoader(QObject* parent = nullptr);
    ~QIvsUiLoader() override;

    void SetUiPath(const QString& dir);
    // Loads dir + "/" + fileName; null when the file cannot be read or holds no form.
    QWidget* LoadUiFile(const QString& fileName, QWidget* parent);

    QWidget* createWidget(const QString& className, QWidget* parent = nullptr,
                          const QString& name = QString()) override;

private:
    QString m_uiDir;
};
