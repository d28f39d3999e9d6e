// What the panel's buttons and the undo keys do: export (the tree, or its levels of detail),
// screenshot, parameter files, and the undo steps of every parameter change.
#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>

#include "app/headless_run.h"
#include "framework/framework.h"
#include "tools/image_writer/image_writer.h"
#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/trees/params_file.h"
#include "tools/trees/writers.h"
#include "tools/trees/capture.h"
#include "tools/trees/lods.h"
#include "tools/trees/textures.h"
#include "tools/trees/subject.h"
#include "tools/workshop/lod_levels.h"
#include "tools/workshop/workshop.h"

namespace workshop {
namespace {

void report(State& s, const std::string& text, bool error) {
  s.status = text;
  s.statusIsError = error;
}

// The next chooser opens where this file is.
void used(State& s, const std::string& path) {
  std::error_code failed;
  const std::filesystem::path folder = std::filesystem::absolute(path, failed).parent_path();
  if (!failed) s.lastFolder = folder.string();
}

std::string& pathFor(State& s, ChooserFor purpose) {
  switch (purpose) {
    case ChooserFor::Export: return s.exportPath;
    case ChooserFor::Screenshot: return s.screenshotPath;
    default: return s.paramsPath;
  }
}

// The export's format follows the extension of a chosen path.
void formatFromPath(State& s) {
  const std::string extension = std::filesystem::path(s.exportPath).extension().string();
  if (extension == ".obj") s.exportFormat = ExportFormat::Obj;
  if (extension == ".glb") s.exportFormat = ExportFormat::Glb;
}

}  // namespace

void commitChange(State& s, const trees::TreeParams& before) {
  s.undo.record(before, s.params);
}

bool undoChange(State& s) { return s.undo.undo(s.params); }
bool redoChange(State& s) { return s.undo.redo(s.params); }

bool exportAllowed(State& s) {
  std::string error = "no tree is built yet";
  if (s.everBuilt && trees::checkTextures(trees::subjectOf(s.built), error)) return true;
  report(s, "export failed: " + error, true);
  return false;
}

void exportTree(State& s) {
  if (!exportAllowed(s)) return;
  // What is written is what is on show: the lists last built.
  trees::Model model;
  std::vector<trees::OutputFile> files;
  std::string error;
  bool written = false;
  try {
    written = s.recorder && trees::captureModel(*s.recorder, trees::subjectOf(s.built), model, error) &&
              trees::encodeFiles(model, s.exportPath, files, error) && trees::replaceFiles(files, error);
  } catch (const std::exception& e) {
    error = e.what();  // the welding ran out of memory, say: the workshop goes on
  }
  if (!written) {
    report(s, "export failed: " + error, true);
    return;
  }
  used(s, s.exportPath);
  std::string names = "wrote";
  for (const auto& file : files) names += " " + file.first;
  report(s, names, false);
}

void exportLods(State& s) {
  if (!exportAllowed(s)) return;
  std::vector<trees::OutputFile> files;
  std::string error = "the levels of detail are not built";
  bool written = false;
  try {
    // Every file of every level is replaced as one set, as treeexport --lods does.
    written = s.lods && trees::encodeLodFiles(s.lods->chain, s.exportPath, files, error) &&
              trees::replaceFiles(files, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!written) {
    report(s, "export failed: " + error, true);
    return;
  }
  used(s, s.exportPath);
  const std::string levels = " with " + std::to_string(trees::kLodLevels) + " levels";
  const std::filesystem::path path(s.exportPath);
  if (path.extension() != ".obj") {
    report(s, "wrote " + s.exportPath + levels, false);
    return;
  }
  // One set per level: named by the first and the last level's model.
  const std::string stem = path.stem().string(), extension = path.extension().string();
  report(s,
         "wrote " + (path.parent_path() / (trees::lodName(stem, 0) + extension)).string() + " to " +
             trees::lodName(stem, trees::kLodLevels - 1) + extension + levels + " (" +
             std::to_string(files.size()) + " files)",
         false);
}

void saveScreenshot(State& s) {
  std::vector<std::uint8_t> pixels;
  const demo::FrameSize size = demo::readBackBuffer(pixels);
  // GL reads the bottom row first; PNG stores the top row first.
  const std::size_t row = static_cast<std::size_t>(size.width) * 4;
  for (int y = 0; y < size.height / 2; ++y)
    std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                     pixels.begin() + (size.height - 1 - y) * row);
  const image_writer::Bytes png = image_writer::encodePng(size.width, size.height, 4, pixels.data());
  std::string error;
  if (png.empty() || !trees::replaceFiles({{s.screenshotPath, png}}, error)) {
    report(s, "screenshot failed: " + (error.empty() ? std::string("no picture") : error), true);
    return;
  }
  used(s, s.screenshotPath);
  report(s, "wrote " + s.screenshotPath, false);
}

void saveParams(State& s) {
  const std::string text = trees::encodeParamsFile(s.params);
  std::string error;
  if (!trees::replaceFiles({{s.paramsPath, image_writer::Bytes(text.begin(), text.end())}}, error)) {
    report(s, "save failed: " + error, true);
    return;
  }
  used(s, s.paramsPath);
  report(s, "wrote " + s.paramsPath, false);
}

void loadParams(State& s) {
  trees::TreeParams loaded = s.params;
  std::string error;
  if (!trees::loadParamsFile(s.paramsPath, loaded, error)) {
    report(s, "not loaded: " + error, true);
    return;
  }
  const trees::TreeParams before = s.params;
  s.params = loaded;
  commitChange(s, before);
  used(s, s.paramsPath);
  report(s, "loaded " + s.paramsPath, false);
}

void openChooser(State& s, ChooserFor purpose) {
  static const char* const kTitles[] = {"Export the tree", "Save the screenshot", "Save the parameters",
                                        "Load parameters"};
  ChooserRequest request;
  request.title = kTitles[static_cast<int>(purpose)];
  request.folder = s.lastFolder.empty() ? s.startFolder : s.lastFolder;
  request.writes = purpose != ChooserFor::Load;
  request.name = std::filesystem::path(pathFor(s, purpose)).filename().string();
  auto chooser = std::make_unique<FileChooser>();
  std::string error;
  if (!chooser->start(request, error)) {
    report(s, error, true);
    return;
  }
  s.chooser = std::move(chooser);
  s.chooserFor = purpose;
}

bool takeChooserAnswer(State& s) {
  std::string chosen;
  if (!s.chooser || !s.chooser->poll(chosen)) return false;
  s.chooser.reset();
  if (chosen.empty()) return true;  // cancelled: the typed path stays
  pathFor(s, s.chooserFor) = chosen;
  switch (s.chooserFor) {
    case ChooserFor::Export:
      formatFromPath(s);
      s.exportRequested = true;  // in the next pass, after a frame that says so
      break;
    case ChooserFor::Screenshot: s.screenshotRequested = true; break;
    case ChooserFor::Save: saveParams(s); break;
    case ChooserFor::Load: loadParams(s); break;
  }
  return true;
}

}  // namespace workshop
