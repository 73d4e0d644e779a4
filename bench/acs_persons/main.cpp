// The access-control persons page over a large store: 100,000 persons (a card each, one fingerprint
// each) in 50 departments, a top department and 49 below it, filled through the store's batch insert in
// a fresh configuration folder (fill_ms). Then the page's own paths on the top department, the whole
// store: the department list's first page (RefreshPersonList), a name search that about 1 % of the
// persons match (OnClickQueryBtn), a card number search, a header sort on "Card No." and the last page
// (OnPage). Medians in milliseconds, one key=value line each:
//   fill_ms=<n>  first_page_ms=<n>  search_name_first_page_ms=<n>  search_card_ms=<n>
//   sorted_first_page_ms=<n>  last_page_ms=<n>
//
// bench_acs_persons [--persons N] [--seconds N]   (N seconds: the time each case may take, default 10)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "lxgui/lxlineedit.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixcardissuer.h"
#include "support/benchsupport.h"

namespace {

using Bench::Fail;

constexpr int kDepartments = 50;
constexpr qint64 kTopDepartment = 1;
constexpr int kRowsPerPage = 20;
constexpr int kBatch = 5000;
constexpr int kMinRuns = 5;
constexpr int kMaxRuns = 50;
const char kRareName[] = "Zeta";

double MsSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

QString CardOf(int number)
{
    return QStringLiteral("%1").arg(0x10000000 + number, 8, 16, QLatin1Char('0')).toUpper();
}

// A fingerprint template as the readers deliver it: 512 bytes in Base64.
QString FingerprintOf(int number)
{
    QByteArray bytes(512, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((number * 131 + i * 7) & 0xff);
    return QString::fromLatin1(bytes.toBase64());
}

MeridModel::_PERSON PersonOf(int number)
{
    MeridModel::_PERSON person;
    person.personId = QString::number(100000 + number);
    // One person in a hundred has the rare name, so a search by it matches about 1 %.
    person.name = QStringLiteral("%1 %2")
                      .arg(QLatin1String(number % 100 == 37 ? kRareName : "Person"))
                      .arg(number, 6, 10, QLatin1Char('0'));
    person.departmentId = kTopDepartment + number % kDepartments;
    person.cardNo = CardOf(number);
    person.cardType = number % 6;
    person.validFrom = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    person.validTo = QDateTime(QDate(2034, 1, 1), QTime(0, 0));
    person.fingerprints[0].data = FingerprintOf(number);
    person.fingerprints[0].name = QStringLiteral("Right index");
    return person;
}

bool FillStore(MeridModel::ACSUserDataManager& store, int persons)
{
    MeridModel::_DepartmentnodeInfo top;
    top.id = kTopDepartment;
    top.levelNames = QStringList{QStringLiteral("Company")};
    top.level = 1;
    if (store.AddDepartmentInfoToDepDB(top.id, top) != 0)
        return false;
    for (int i = 1; i < kDepartments; ++i) {
        MeridModel::_DepartmentnodeInfo department;
        department.id = kTopDepartment + i;
        department.levelNames = QStringList{QStringLiteral("Company"), QStringLiteral("Department %1").arg(i)};
        department.level = 2;
        if (store.AddDepartmentInfoToDepDB(department.id, department) != 0)
            return false;
    }
    store.InitDepFromDepTable();
    for (int first = 0; first < persons; first += kBatch) {
        QVector<MeridModel::_PERSON> batch;
        batch.reserve(kBatch);
        for (int number = first; number < qMin(persons, first + kBatch); ++number)
            batch << PersonOf(number);
        if (store.AddPersonInfoToDB(batch) != 0)
            return false;
    }
    return store.GetAllPersonCount() == persons;
}

// Median time of the step, run at least kMinRuns times and for at most the seconds given; prepare runs
// before each step, unmeasured. False when a run's check failed.
bool Measure(const char* name, int seconds, const std::function<void()>& prepare,
             const std::function<void()>& step, const std::function<bool()>& check)
{
    std::vector<double> times;
    QElapsedTimer spent;
    spent.start();
    while (int(times.size()) < kMaxRuns && (int(times.size()) < kMinRuns || spent.elapsed() < qint64(seconds) * 1000)) {
        if (prepare)
            prepare();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(MsSince(timer));
        if (!check()) {
            Fail(qPrintable(QStringLiteral("%1: the page shows the wrong rows").arg(QLatin1String(name))));
            return false;
        }
    }
    std::printf("%s=%.1f\n", name, Bench::Percentile(times, 0.5));
    std::fflush(stdout);
    return true;
}

int Run(int argc, char** argv, int persons, int seconds)
{
    Bench::QuietHeadless();
    QTemporaryDir root;
    if (!root.isValid())
        return Fail("no temporary folder");
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(root.path()));
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    MeridModel::ACSUserDataManager store;
    if (store.InitDatabase() != 0)
        return Fail("the person store does not open");
    QElapsedTimer fill;
    fill.start();
    if (!FillStore(store, persons))
        return Fail("the store was not filled");
    std::printf("fill_ms=%.1f\n", MsSince(fill));
    std::fflush(stdout);

    Cardix::CardIssuer issuer;
    ACSServices services;
    services.personStore = &store;
    services.cardIssuer = &issuer;
    ACSUserManagerWidget page(services);
    page.resize(1320, 771);
    page.show();
    page.Init();
    ACSUserManagerWidgetForm& ui = *page.Form();
    ui.m_pPersonTablelist->SetNumOfOnePage({kRowsPerPage});
    page.OnClickDepTreeItem(static_cast<ulong>(kTopDepartment));
    const QStandardItemModel* rows = page.ItemModel();
    const auto fullPage = [rows] { return rows->rowCount() == kRowsPerPage; };
    const auto backToDepartment = [&] {
        ui.lineEditCardNo->clear();
        page.OnClickClearListSeartchBtn();
    };

    if (!Measure("first_page_ms", seconds, nullptr, [&] { page.RefreshPersonList(); }, fullPage))
        return 1;
    const auto search = [&](const QString& text) {
        ui.lineEditCardNo->setText(text);
        page.OnClickQueryBtn();
    };
    if (!Measure("search_name_first_page_ms", seconds, backToDepartment, [&] { search(QLatin1String(kRareName)); },
                 [&] { return fullPage() && store.GetPersonCount() == (persons + 62) / 100; }))
        return 1;
    const QString card = store.GetShowCardNumber(CardOf(persons / 2));
    if (!Measure("search_card_ms", seconds, backToDepartment, [&] { search(card); },
                 [&] { return rows->rowCount() == 1; }))
        return 1;
    if (!Measure("sorted_first_page_ms", seconds, backToDepartment,
                 [&] { page.OnTableViewHeaderClicked(ACSUserManagerWidget::ColCardNo); }, fullPage))
        return 1;
    const int lastPage = (persons + kRowsPerPage - 1) / kRowsPerPage;
    const int lastRows = persons - (lastPage - 1) * kRowsPerPage;
    if (!Measure("last_page_ms", seconds, [&] { backToDepartment(); }, [&] { page.OnPage(lastPage); },
                 [&] { return rows->rowCount() == lastRows; }))
        return 1;
    return 0;
}

int Usage()
{
    std::fprintf(stderr, "usage: bench_acs_persons [--persons N] [--seconds N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int persons = 100000;
    int seconds = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--persons") == 0 && i + 1 < argc)
            persons = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atoi(argv[++i]);
        else
            return Usage();
    }
    if (persons < kRowsPerPage || seconds < 1)
        return Usage();
    return Run(argc, argv, persons, seconds);
}
