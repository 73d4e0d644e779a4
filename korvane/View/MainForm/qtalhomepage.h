#pragma once

#include <QWidget>

class ModuleButton;
class QModuleBase;
class QSingleMainDlg;

// The home-page holder: owns the module factory, through which the client asks for modules, and
// decides which modules the logged-in operator may see.
class QTalHomePage : public QWidget
{
    Q_OBJECT
public:
    explicit QTalHomePage(QWidget* parent = nullptr);

    static void CreateHomePageHolder();

    int CreateModule(int index, ModuleButton** button, QWidget** widget);
    void OpenModule(int index, QSingleMainDlg* window, bool fromHome);
    void OpenAlarmModule();
    // Whether the module is built and the logged-in operator holds its right: the one test of its home
    // tile and of every other road into it.
    bool IsModuleAvailable(int index) const;
    // Whether the logged-in operator holds the module's right.
    bool HoldsModuleRight(int index) const;
    QModuleBase* ModuleBase() const { return m_moduleBase; }

    // The right bit a module's availability depends on; -1 for none.
    static int ModuleRightBit(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QModuleBase* m_moduleBase = nullptr;
};
