#include "core/Module1.h"

dao::Database MainDB;
QString AppFolder;
QString OldDbFileName;
QString DbFileName;
QString CalendarDate;
long ErrNumber = 0;
QString ErrSource;
QString ErrDescription;
QString ErrType;
QString ErrMessage;
FileSystemObject FileSys;
bool UpgradeNeeded = false;

PendingError::PendingError(long number, QString source, QString description)
    : Number(number), Source(std::move(source)), Description(std::move(description))
{
}

PendingError::PendingError(const dao::DaoError& e)
    : Number(e.Number()), Source(e.Source()), Description(e.Description())
{
}

PendingError PendingError::FromException(const std::exception& e)
{
    if (auto dao = dynamic_cast<const dao::DaoError*>(&e))
        return PendingError(*dao);
    return PendingError(dao::err::Reserved, QStringLiteral("Quentara"), QString::fromUtf8(e.what()));
}
