#pragma once

#include <QWidget>

class PixmapButtonEx;

// The action cell of a table row: one or two 18 x 18 image buttons, centred. The widget does nothing on a
// click; the page that puts it into a row connects the buttons' clicked() and works out the row itself.
// Types: 1 delete; 3 linked record; 4 linked record and picture; 5 picture. Any other type gives one
// button without images.
class ACSListOperationBtn : public QWidget
{
    Q_OBJECT
public:
    ACSListOperationBtn(QWidget* parent, int type);
    ~ACSListOperationBtn() override;

    PixmapButtonEx* GetFirstButton() const { return m_pFirstButton; }
    // Null for every type but 4.
    PixmapButtonEx* GetSecondButton() const { return m_pSecondButton; }

private:
    PixmapButtonEx* m_pFirstButton = nullptr;
    PixmapButtonEx* m_pSecondButton = nullptr;
};
