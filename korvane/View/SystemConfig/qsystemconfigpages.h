#pragma once

class ISystemConfigIO;
class QWidget;

// One row of the system configuration dialog's page list: where the page stands, what its frame and its
// navigation button say, and how it is made. Every page of the list is built: the dialog makes one frame
// and one navigation button per row, in the list's order.
struct SystemConfigPageRow
{
    const char* caption;    // the frame's caption, translated in the context "QSystemConfigDlg"
    const char* buttonName; // object name of the navigation button
    const char* buttonText; // translated in the context "QSystemConfigView"
    // Creates the page without a parent and gives its settings interface; every row has one.
    QWidget* (*create)(ISystemConfigIO** io);
};

// The rows in page order; the list ends with a row whose caption is null.
const SystemConfigPageRow* SystemConfigPageRows();

// The maker of one page class for the list.
template <class Page>
QWidget* CreateSystemConfigPage(ISystemConfigIO** io)
{
    auto* page = new Page(nullptr);
    *io = page;
    return page;
}
