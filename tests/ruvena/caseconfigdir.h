#pragma once
// One configuration folder for a whole test case, for tests whose hosts bring their own site: the site keeps
// what devices were given there, so a case never reads what another case left.
#include <QTemporaryDir>
#include <QtTest>

class CaseConfigDir
{
public:
    // From initTestCase(): fails the case when the folder is not there.
    void Start()
    {
        QVERIFY(m_dir.isValid());
        qputenv("KORVANE_CONFIG_DIR", m_dir.path().toUtf8());
    }

private:
    QTemporaryDir m_dir;
};
