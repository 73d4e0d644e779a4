#pragma once

#include "lxgui/lxlineedit.h"

class QToolButton;

// The picture path field of the new-map dialog: a folder button inside its right end picks a picture file
// and puts its path into the edit.
class QLineEditWithDirButton : public LXGUI::LXLineEdit
{
    Q_OBJECT
public:
    explicit QLineEditWithDirButton(QWidget* parent = nullptr);

    QToolButton* DirButton() const { return m_dirButton; }

public slots:
    void onDirButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_dirButton = nullptr;
};
