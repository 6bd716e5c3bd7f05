// The desktop side of the file type and the shortcut on freedesktop.org
// desktops; Windows has its own in shell_win.cpp.

#include "control/shell.h"

#include "config/system_services.h"

#ifndef _WIN32

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "control/shell_xdg.h"

namespace pebble {
namespace fs = std::filesystem;

namespace {

// Builds the path from the bytes taken as UTF-8 through std::u8string, so names outside ASCII are
// read as UTF-8 and not in the narrow encoding of the locale.
fs::path Utf8Path(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

// Writes the file whole or not at all: a desktop reading it meanwhile sees the
// old one or the new one, never half of either.
bool ReplaceFile(const fs::path& file, std::string_view content, fs::perms perms) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path temporary = file;
  // The temporary sits beside the target, so the rename below stays within one folder; the process
  // id in its name (for example "Pebbledrome.desktop.new-4242") keeps two running copies from
  // writing into the same temporary.
  temporary += ".new-" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Flushing before the check lets a failed write show in the stream state, so a short file is
    // removed and never renamed over the old one.
    out.flush();
    if (!out) {
      fs::remove(temporary, ec);
      return false;
    }
  }
  // Permissions are set on the temporary, so the file already has its final mode at the moment it
  // appears under its real name.
  fs::permissions(temporary, perms, ec);
  fs::rename(temporary, file, ec);
  // After a failed rename, the temporary is removed and not left beside the target.
  if (ec) fs::remove(temporary, ec);
  return !ec;
}

// Read and write for the owner, read for everyone else (0644); the launcher variant adds execute
// for all three (0755).
constexpr fs::perms kDataFile = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read;
// Desktops start only launchers the player may execute.
constexpr fs::perms kLauncherFile = kDataFile | fs::perms::owner_exec | fs::perms::group_exec |
                                    fs::perms::others_exec;

}  // namespace

LinkResult CreateLnk(const std::string& target, const std::string& arguments, const std::string& folder,
                     const std::string& description, const std::string& name) {
  std::error_code ec;
  // An empty folder name counts as unreachable, and the folder is never created here; the
  // desktop's folder has to exist already.
  if (folder.empty() || !fs::is_directory(Utf8Path(folder), ec)) return LinkResult::FolderUnreachable;
  // The shortcut starts the target in the target's own folder.
  const std::string entry = xdg::ShortcutEntry(target, arguments, xdg::FolderOf(target), description, name);
  // The file is named after the shortcut, so making "Pebbledrome" again overwrites the same
  // "Pebbledrome.desktop" through ReplaceFile instead of adding a second one.
  const fs::path file = Utf8Path(folder) / Utf8Path(name + ".desktop");
  return ReplaceFile(file, entry, kLauncherFile) ? LinkResult::Created : LinkResult::Failed;
}

bool RegisterFileTypeFor(const std::string& programPath, std::string_view extension, std::string_view typeName,
                         int iconIndex, std::string_view description) {
  const std::string dataHome = xdg::DataHome();
  if (dataHome.empty() || programPath.empty()) return false;
  const fs::path data = Utf8Path(dataHome);
  // Both files are written before the results are combined, so a failed MIME package still leaves
  // the application entry written, and the other way round.
  const bool mimeWritten = ReplaceFile(data / "mime" / "packages" / xdg::MimePackageFileName(typeName),
                                       xdg::MimeTypeXml(extension, typeName, iconIndex, description), kDataFile);
  const bool entryWritten =
      ReplaceFile(data / "applications" / (std::string(xdg::kDesktopId) + ".desktop"),
                  xdg::ApplicationEntry(programPath, xdg::MimeTypeFor(typeName)), kDataFile);
  return mimeWritten && entryWritten;
}

// For size 48 the picture lands in <data home>/icons/hicolor/48x48/<context>/<theme name>.png; an
// icon index with no entry gives false without writing.
bool InstallIconPicture(int iconIndex, int size, std::string_view png) {
  const auto icon = xdg::IconByIndex(iconIndex);
  const std::string dataHome = xdg::DataHome();
  if (!icon || dataHome.empty()) return false;
  const std::string sizeFolder = std::to_string(size) + "x" + std::to_string(size);
  const fs::path file = Utf8Path(dataHome) / "icons" / "hicolor" / sizeFolder / std::string(icon->themeContext) /
                        (std::string(icon->themeName) + ".png");
  return ReplaceFile(file, png, kDataFile);
}

}  // namespace pebble

#else  // _WIN32

namespace pebble {

// On Windows there is nothing to write, so it reports success and callers need no platform test.
bool InstallIconPicture(int, int, std::string_view) { return true; }

}  // namespace pebble

#endif

namespace pebble {

// The same on both platforms: the answer comes from the system services' special-folder lookup.
std::string GetDesktopFolder() { return getSpecialFolder(kFolderDesktop); }

}  // namespace pebble
