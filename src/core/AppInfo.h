#pragma once
// Fixed facts about the program: its version text and the maker's support
// addresses named in the error report, the help window and the About window.

#include <QString>

// The maker's support web site and e-mail address.
inline const QString SupportWebSite = QStringLiteral("https://www.halvering-software.example");
inline const QString SupportEmail = QStringLiteral("support@halvering-software.example");

// The legal notice of the splash and About windows.
inline const QString CopyrightNotice = QStringLiteral(
    "Warning: this program is protected by copyright law. Copying or distributing it, or any part "
    "of it, without the permission of Halvering Software is not allowed.");

// "Version " followed by major.minor.revision, e.g. "Version 1.1.0".
inline QString VersionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(APP_VERSION_MAJOR)
        .arg(APP_VERSION_MINOR)
        .arg(APP_VERSION_PATCH);
}
