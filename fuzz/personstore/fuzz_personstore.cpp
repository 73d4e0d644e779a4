// The person store (ACSManagerDbFile.db) as the client opens and reads it, its search index included: the
// check before the open (a damaged file set aside, its last good copy put back, an index that does not hold
// the persons made again), the persons' codes and cards, the departments, the lists and searches of the
// persons page and the visitor page in each sort order, and a person added and found again by the search.
// The input's pieces (see fuzzpieces.h) are the store and its last good copy, in that order; a file without
// a piece is not there.
#include <cstdlib>

#include <QSet>

#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"
#include "meridmodel/acsuserdatamanager.h"

using MeridModel::_PERSON;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

const MeridModel::SORT_BY_COLUMN_e kSorts[] = {
    MeridModel::SortByPersonIdAsc,   MeridModel::SortByCardNoDesc,     MeridModel::SortByCardTypeAsc,
    MeridModel::SortByDepartmentDesc, MeridModel::SortByVisitTimeDesc,
};

// A query and its first two pages, as the lists read them.
void ReadPages(MeridModel::ACSUserDataManager& store, const _PERSON& condition, MeridModel::QUERYPERSONDB_TYPE_e type)
{
    store.QueryPersonInfoFromDB(condition, type, 0);
    std::vector<_PERSON> persons;
    store.GetPersonInfo(20, 1, 0, persons);
    store.GetPersonInfo(20, 2, 0, persons);
    QSet<qint64> codes;
    store.GetResultPersonCodes(codes);
}

void ReadStore(MeridModel::ACSUserDataManager& store)
{
    store.InitPersonIDAndCardNoFromDB();
    store.InitDepFromDepTable();
    const QStringList ids = store.GetAllPersonID();
    // Texts the index finds and texts too short for it, one taken from the store itself.
    QStringList texts{QStringLiteral("son"), QStringLiteral("a"), QStringLiteral("%_"), QStringLiteral("\u00C5sa")};
    if (!ids.isEmpty())
        texts << ids.first().left(8);
    for (const MeridModel::SORT_BY_COLUMN_e sort : kSorts) {
        store.SetSortTypeByColumn(sort);
        _PERSON department;
        department.departmentId = sort == MeridModel::SortByPersonIdAsc ? 0 : 1;
        ReadPages(store, department, MeridModel::QueryPersonByDepartment);
    }
    for (const QString& text : texts) {
        _PERSON search;
        search.personId = text;
        search.name = text;
        search.cardNo = text;
        search.certificateNo = text;
        store.SetSortTypeByColumn(MeridModel::SortByPersonIdAsc);
        ReadPages(store, search, MeridModel::QueryPersonByIdNameCardCertificate);
        search.phone = text;
        search.searchFlag = true;
        store.SetSortTypeByColumn(MeridModel::SortByVisitTimeDesc);
        ReadPages(store, search, MeridModel::QueryPersonByIdNameCardCertificate);
    }
    for (int i = 0; i < ids.size() && i < 8; ++i) {
        _PERSON person;
        store.GetPersonByID(store.GetPersonCode(ids.at(i)), person);
    }
}

// A person added to a store that takes it is found by a search for a part of its name.
void AddedPersonIsFound(MeridModel::ACSUserDataManager& store)
{
    _PERSON added;
    added.personId = QStringLiteral("fz-probe-1");
    added.name = QStringLiteral("Probe Zyxwvu");
    added.departmentId = 1;
    if (store.AddPersonInfoToDB(added) != 0)
        return;
    const qint64 code = store.GetPersonCode(added.personId);
    _PERSON stored;
    // A store whose own triggers change or drop what it is given keeps what they left.
    if (code == 0 || !store.GetPersonByID(code, stored) || !stored.name.contains(QStringLiteral("zyxwv"), Qt::CaseInsensitive))
        return;
    store.SetSortTypeByColumn(MeridModel::SortByPersonIdAsc);
    _PERSON search;
    search.name = QStringLiteral("ZYXWV");
    store.QueryPersonInfoFromDB(search, MeridModel::QueryPersonByIdNameCard, 0);
    QSet<qint64> codes;
    if (!store.GetResultPersonCodes(codes) || !codes.contains(code))
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    FuzzEnv::WriteConfigAndCopy(MeridModel::ACSUserDataManager::DatabaseFileName(), pieces);
    {
        MeridModel::ACSUserDataManager store;
        if (store.InitDatabase() == 0) {
            ReadStore(store);
            AddedPersonIsFound(store);
        }
    }
    // The copy the close left is read back as the next start reads it.
    {
        MeridModel::ACSUserDataManager again;
        if (again.InitDatabase() == 0)
            again.InitPersonIDAndCardNoFromDB();
    }
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
