// The designer's parameters as KEY=VALUE text: one table of keys, shared by the command line and the dialog.
#pragma once

#include "document/designer/TelescopeDesign.h"

#include <QString>
#include <optional>
#include <span>
#include <variant>

struct DesignKey {
    const char* key;   // as written on the command line
    const char* label; // the dialog's, for QCoreApplication::translate("Designer", …)
    const char* form;  // what the value looks like: a unit or the choices
    // Sets the parameter from `value`; an error text when it is not of the key's form.
    std::optional<QString> (*apply)(TelescopeDesign& design, const QString& value);
    // The parameter as `apply` reads it back; empty when it takes its default.
    QString (*text)(const TelescopeDesign& design);
};

std::span<const DesignKey> DesignKeys();
const DesignKey* FindDesignKey(const QString& key);

// `aperture=200,focal-length=900,…`: every key at most once, aperture and focal-length required.
std::variant<TelescopeDesign, QString> ParseDesignKeys(const QString& text);
