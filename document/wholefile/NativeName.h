// File names as the system gives them: bytes, which need not be UTF-8. Qt's own decoding turns a
// byte that is not UTF-8 into U+FFFD, so such a name could neither be opened nor written back.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// `bytes` as text: UTF-8 where it is valid, and each byte that is not kept as the lone surrogate
// U+DC80..U+DCFF (as Python's "surrogateescape" does), so that NativeName gives the same bytes back.
QString NameFromNative(QByteArrayView bytes);

// The bytes of `name` for the system: UTF-8, with the lone surrogates of NameFromNative turned back
// into their bytes. A name that never went through NameFromNative gets what QFile::encodeName gives.
QByteArray NativeName(const QString& name);
