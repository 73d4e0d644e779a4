#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "lxgui/lxmodalhook.h"

class QSystem;

// What a test sees of one message box the client showed.
struct ShownMessageBox
{
    QString title;
    QString text;
    int buttons = 0;
    int answer = 0;
    QStringList details;  // the lines listed below the text
};

// Answers the client's message boxes so nothing blocks: each box is recorded, and answered with the next
// scripted answer, else with the box's confirming button (Ok, else Yes).
class MessageBoxAnswerer
{
public:
    MessageBoxAnswerer();
    ~MessageBoxAnswerer();

    // Answers the boxes again after a test let them show for real (no box answerer).
    void Install();

    void QueueAnswer(int button);
    // Decide per box; returns the button code to press.
    void SetPolicy(std::function<int(const LXGUI::MessageBoxRequest&)> policy);
    const QList<ShownMessageBox>& Shown() const { return m_shown; }
    QString LastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    // The texts of the boxes shown, in order.
    QStringList ShownTexts() const
    {
        QStringList texts;
        for (const ShownMessageBox& box : m_shown)
            texts << box.text;
        return texts;
    }
    void Clear() { m_shown.clear(); }

private:
    QList<ShownMessageBox> m_shown;
    QList<int> m_queued;
    std::function<int(const LXGUI::MessageBoxRequest&)> m_policy;
};

// A fresh configuration folder (KORVANE_CONFIG_DIR) and program folder per test, offscreen.
// The program folder holds a copy of the built BackupCfgFiles, links to the built Skin, Languages and
// RuvenaForms (the rule-settings forms), and links to the built programs, so a test can start them there
// as an operator would.
class KorvaneTestEnv
{
public:
    KorvaneTestEnv();
    ~KorvaneTestEnv();

    QString ConfigDir() const;
    QString ProgramDir() const;
    // The folder of the built programs (build/bin), and of the build.
    static QString BuiltBinDir();
    static QString BuildDir();
    // Where tests leave screenshots and other artefacts a person may look at.
    static QString ArtefactDir();

    MessageBoxAnswerer& Boxes() { return m_boxes; }
    // Ends every process that runs a program from this environment's folders.
    void StopProgramsStartedHere();
    // Makes the program folder the running client's own, as start-up does: the settings are read afresh
    // from it and it becomes the current folder. Undone when the environment ends.
    QSystem* UseAsProgramFolder();
    // The same without reading the settings yet, for a start-up that first lays out the default files.
    void UseAsProgramFolderUnread();

private:
    QTemporaryDir m_root;
    QByteArray m_oldConfigEnv;
    QString m_oldCurrentDir;
    bool m_usedAsProgramFolder = false;
    MessageBoxAnswerer m_boxes;
};
