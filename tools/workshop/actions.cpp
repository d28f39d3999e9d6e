// What the panel's buttons and the undo keys do: export, screenshot, parameter files, and
// the undo steps of every parameter change.
#include <algorithm>
#include <cstring>

#include "app/headless_run.h"
#include "framework/framework.h"
#include "tools/image_writer/image_writer.h"
#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/trees/params_file.h"
#include "tools/trees/writers.h"
#include "tools/trees/capture.h"
#include "tools/trees/textures.h"
#include "tools/trees/subject.h"
#include "tools/workshop/workshop.h"

namespace workshop {
namespace {

void report(State& s, const std::string& text, bool error) {
  s.status = text;
  s.statusIsError = error;
}

}  // namespace

void commitChange(State& s, const trees::TreeParams& before) {
  s.undo.record(before, s.params);
}

bool undoChange(State& s) { return s.undo.undo(s.params); }
bool redoChange(State& s) { return s.undo.redo(s.params); }

void exportTree(State& s) {
  // What is written is what is on show: the lists last built.
  trees::Model model;
  std::vector<trees::OutputFile> files;
  std::string error;
  if (!s.everBuilt || !s.recorder || !trees::checkTextures(trees::subjectOf(s.built), error) ||
      !trees::captureModel(*s.recorder, trees::subjectOf(s.built), model, error) ||
      !trees::encodeFiles(model, s.exportPath, files, error) ||
      !trees::replaceFiles(files, error)) {
    report(s, "export failed: " + error, true);
    return;
  }
  std::string written = "wrote";
  for (const auto& file : files) written += " " + file.first;
  report(s, written, false);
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
  report(s, "wrote " + s.screenshotPath, false);
}

void saveParams(State& s) {
  const std::string text = trees::encodeParamsFile(s.params);
  std::string error;
  if (!trees::replaceFiles({{s.paramsPath, image_writer::Bytes(text.begin(), text.end())}}, error)) {
    report(s, "save failed: " + error, true);
    return;
  }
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
  report(s, "loaded " + s.paramsPath, false);
}

}  // namespace workshop
