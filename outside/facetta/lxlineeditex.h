#pragma once

#include <QPointer>

#include "lxgui/lxlineedit.h"

class QLabel;

namespace Facetta {

// A line edit that can show an error hint: a small red-framed note just under the field, drawn in the
// field's window so that it floats over the rows below. The error state colours the frame (style sheet
// property "errorState") and stays until cleared, independently of the hint.
class LXLineEditEx : public LXGUI::LXLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool errorState READ IsErrorState WRITE setErrorState)
public:
    explicit LXLineEditEx(QWidget* parent = nullptr);
    ~LXLineEditEx() override;

    void setErrorState(bool error);
    bool IsErrorState() const { return m_errorState; }
    // Shows (with the text) or hides the hint.
    void showErrorHint(bool show, const QString& text = QString());
    bool IsErrorHintVisible() const;
    QString ErrorHintText() const { return m_hintText; }

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PlaceHint();

    bool m_errorState = false;
    bool m_hintWanted = false;
    QString m_hintText;
    QPointer<QLabel> m_hint;
};

} // namespace Facetta
