#pragma once

#include <QImage>
#include <QLineEdit>
#include <QString>

// A line edit whose background comes from two skin images, one for the enabled and one for the disabled
// state. Without a skin folder it draws as a plain line edit under the style sheet.
class QInputBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit QInputBox(QWidget* parent = nullptr);

    // Loads folder + "/input_nomal.png" and folder + "/input_disable.png"; both must load.
    void SetSkinPath(const QString& folder);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyImage();

    QString m_skinPath;
    QImage m_normal;
    QImage m_disabled;
    const QString m_normalName = QStringLiteral("/input_nomal.png");
    const QString m_disabledName = QStringLiteral("/input_disable.png");
};
