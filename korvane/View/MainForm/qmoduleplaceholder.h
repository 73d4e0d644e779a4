#pragma once

#include <QWidget>

// The page of a module whose subsystem is not part of this build yet: it says so, honestly, and keeps
// its tab in the saved window layout like the real page would.
class QModulePlaceholder : public QWidget
{
    Q_OBJECT
public:
    QModulePlaceholder(int moduleIndex, const QString& caption, QWidget* parent = nullptr);
    int ModuleIndex() const { return m_moduleIndex; }

protected:
    void customEvent(QEvent* event) override;

private:
    int m_moduleIndex;
};
