// The grid of the adult's den and pack positions, with Add, Edit and Delete.

#include "leaders/frmAdults.h"

#include "core/Module1.h"

void frmAdults::SetupPositionsGrid()
{
}

void frmAdults::PopulateDenAssignments()
{
}

void frmAdults::GetDenText(QString& denText, QString& title, QString& packAssnId, int& denSID)
{
    denText.clear();
    title.clear();
    packAssnId.clear();
    denSID = 0;
}

void frmAdults::AddPosition()
{
}

void frmAdults::EditPosition()
{
}

void frmAdults::DeletePositionAsked()
{
}

void frmAdults::DeletePosition()
{
}
