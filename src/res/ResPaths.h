#pragma once

#include <string>
#include <string_view>

// The package names and path roots the asset package manager works with (CommonUtils'
// forms, with this layer's scrambled-name map installed before the first lookup).
namespace ResPaths {

inline constexpr const char* kPlatformName = "Android";

// <persistent data>/Android/
std::string persistentDataPath();
// jar:file://<application data>!/assets/Android/
std::string streamingDataUrl();
// The plain name of a possibly scrambled name.
std::string getRealAbName(const std::string& name);
// The same without a copy for the common case: `name` itself unless the active map knows it
// as a scrambled name, whose plain name is then written to `scratch` and returned.
const std::string& realAbName(const std::string& name, std::string& scratch);
// The scrambled form of a plain name, or the name.
std::string getAssetNameMixName(const std::string& name);
// The file a package is opened from: the download-cache path when that file exists (the
// answer is remembered per path), else the package's path inside the application package.
std::string GetAssetPath(const std::string& name);
// Whether the file at `path` exists. Actors of one model ask for the same few packages, each
// on its load and its unload: the answer is kept until the frame ends or a file is written,
// moved or removed through engine::Files, so that a package the downloader puts into the
// cache is seen by the next request.
bool InDownloadCache(const std::string& path);
// Forgets the remembered answer for one package.
void ClearPathCacheByAssetName(const std::string& name);
// The URL of a package: the download cache's "file://" form or the in-package form.
std::string GetAssetUrl(const std::string& name);
// Where a package lies in the application package, relative to its assets folder
// ("Android/" and the plain name; a scrambled package directly under its scrambled name),
// and the URL that opens it there. `name` may be plain or scrambled.
std::string inAppPackageFile(const std::string& name);
std::string inAppPackageUrl(const std::string& name);

}  // namespace ResPaths

namespace ResPaths {
// Package names from asset paths ("/" becomes "!", lower case, then the scrambled form).
// A path without "/" logs "AssetPath Error:" and the path and gives the empty text.
std::string ParseAssetBundleName(const std::string& path);
std::string ParseLevelBundleName(const std::string& path);
std::string ParseAssetName(const std::string& path);
// Whether a name from a table or a peer may become part of an asset path: a name that could
// leave the catalogue's folders (".." anywhere, a leading "/", a "\\") or that holds a control
// character (NUL included) is refused.
bool IsCatalogueName(std::string_view name);
}  // namespace ResPaths
