#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace Facetta {

// A read-only path field with a browse button. The button opens a file dialog of the set type (run through
// LXGUI::LXModalHook, so tests can answer it); the path the operator picks becomes the field's text.
class LXLineEditWithDirButton : public QWidget
{
    Q_OBJECT
public:
    enum DialogType {
        OpenFileDialog = 0,
        SaveFileDialog = 1,
        DirectoryDialog = 2,
    };

    explicit LXLineEditWithDirButton(QWidget* parent = nullptr);

    void SetDialogType(int type);
    int DialogType() const { return m_type; }
    // caption, start folder (a folder; a name that is no folder starts in the user's documents) and filter.
    void SetOpenFile(const QString& caption, const QString& startLocation, const QString& filter);
    // caption, default file name (offered in the start folder) and filter.
    void SetSaveFile(const QString& caption, const QString& defaultName, const QString& filter);
    // caption, start folder and QFileDialog options for the folder chooser.
    void SetSelectDirectory(const QString& caption, const QString& startFolder, int options);
    void SetStartFolder(const QString& folder) { m_startFolder = folder; }

    QString text() const;
    void setText(const QString& text);
    QLineEdit* LineEdit() const { return m_edit; }
    QPushButton* Button() const { return m_button; }

signals:
    void textChanged(const QString& text);

private slots:
    void OnBrowse();

private:
    QString StartFolder() const;

    QLineEdit* m_edit = nullptr;
    QPushButton* m_button = nullptr;
    int m_type = OpenFileDialog;
    QString m_caption;
    QString m_location;
    QString m_filter;
    QString m_startFolder;
    int m_options = 0;
};

} // namespace Facetta
