#include "tools/trees/leaf_reduction.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <queue>
#include <vector>

#include "tools/trees/model_drawing.h"
#include "tools/trees/offscreen.h"

namespace trees {
namespace {

using Vec = std::array<double, 3>;

Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec scale(const Vec& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec unit(const Vec& a) {
  const double n = std::sqrt(dot(a, a));
  return n > 0 ? scale(a, 1 / n) : Vec{0, 0, 0};
}
Vec positionOf(const mesh_capture::Vertex& v) { return {v.position[0], v.position[1], v.position[2]}; }

struct Card {
  std::vector<std::uint32_t> vertices;
  Vec centre{0, 0, 0};
  Vec normal{0, 0, 0};
  Vec sDir{0, 0, 0}, tDir{0, 0, 0};  // where the texture's s and t grow, in the card's plane
};

// The cards of a part: its triangles joined where they share a vertex, each with its plane
// and the directions of its texture taken from its first triangle.
std::vector<Card> cardsOf(const mesh_capture::MeshPart& part) {
  std::vector<std::uint32_t> parent(part.vertices.size());
  std::iota(parent.begin(), parent.end(), 0u);
  auto root = [&](std::uint32_t v) {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
  };
  for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3)
    for (int k = 1; k < 3; ++k) parent[root(part.indices[i + k])] = root(part.indices[i]);
  std::vector<std::int64_t> cardOfRoot(part.vertices.size(), -1);
  std::vector<Card> cards;
  for (std::uint32_t v = 0; v < part.vertices.size(); ++v) {
    const std::uint32_t r = root(v);
    if (cardOfRoot[r] < 0) {
      cardOfRoot[r] = static_cast<std::int64_t>(cards.size());
      cards.emplace_back();
    }
    cards[static_cast<std::size_t>(cardOfRoot[r])].vertices.push_back(v);
  }
  for (Card& c : cards)
    for (std::uint32_t v : c.vertices) c.centre = add(c.centre, scale(positionOf(part.vertices[v]), 1.0 / c.vertices.size()));
  std::vector<bool> done(cards.size(), false);
  for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    const std::uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
    Card& card = cards[static_cast<std::size_t>(cardOfRoot[root(a)])];
    const std::size_t index = static_cast<std::size_t>(&card - cards.data());
    if (done[index]) continue;
    const Vec pa = positionOf(part.vertices[a]);
    const Vec e1 = sub(positionOf(part.vertices[b]), pa), e2 = sub(positionOf(part.vertices[c]), pa);
    const Vec n = cross(e1, e2);
    if (dot(n, n) == 0) continue;
    done[index] = true;
    card.normal = unit(n);
    // Texture directions from the corners' coordinates (the usual tangent frame).
    const double s1 = part.vertices[b].texcoord[0] - part.vertices[a].texcoord[0];
    const double t1 = part.vertices[b].texcoord[1] - part.vertices[a].texcoord[1];
    const double s2 = part.vertices[c].texcoord[0] - part.vertices[a].texcoord[0];
    const double t2 = part.vertices[c].texcoord[1] - part.vertices[a].texcoord[1];
    const double det = s1 * t2 - s2 * t1;
    if (det != 0) {
      card.sDir = unit(scale(sub(scale(e1, t2), scale(e2, t1)), 1 / det));
      card.tDir = unit(scale(sub(scale(e2, s1), scale(e1, s2)), 1 / det));
    }
  }
  return cards;
}

// A cluster's corners summed up, so that two clusters' merge is judged without their corners.
struct Stats {
  double n = 0;
  Vec sum{0, 0, 0};
  std::array<std::array<double, 3>, 3> products{};
};

Stats merged(const Stats& a, const Stats& b) {
  Stats m;
  m.n = a.n + b.n;
  for (int i = 0; i < 3; ++i) {
    m.sum[i] = a.sum[i] + b.sum[i];
    for (int j = 0; j < 3; ++j) m.products[i][j] = a.products[i][j] + b.products[i][j];
  }
  return m;
}

// The smallest eigenvalue of the corners' covariance (closed form for a symmetric 3x3): the
// mean squared distance of the corners from their best plane.
double planeError(const Stats& s) {
  Vec mean = scale(s.sum, 1 / s.n);
  double c[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) c[i][j] = s.products[i][j] / s.n - mean[i] * mean[j];
  const double p1 = c[0][1] * c[0][1] + c[0][2] * c[0][2] + c[1][2] * c[1][2];
  const double q = (c[0][0] + c[1][1] + c[2][2]) / 3;
  const double p2 = (c[0][0] - q) * (c[0][0] - q) + (c[1][1] - q) * (c[1][1] - q) + (c[2][2] - q) * (c[2][2] - q) + 2 * p1;
  const double p = std::sqrt(p2 / 6);
  if (p < 1e-12) return std::max(q, 0.0);
  double b[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) b[i][j] = (c[i][j] - (i == j ? q : 0)) / p;
  const double det = b[0][0] * (b[1][1] * b[2][2] - b[1][2] * b[2][1]) - b[0][1] * (b[1][0] * b[2][2] - b[1][2] * b[2][0]) +
                     b[0][2] * (b[1][0] * b[2][1] - b[1][1] * b[2][0]);
  const double r = std::clamp(det / 2, -1.0, 1.0);
  const double phi = std::acos(r) / 3;
  return std::max(q + 2 * p * std::cos(phi + 2 * 3.14159265358979323846 / 3), 0.0);
}

// What merging two clusters costs: how far their corners would lie off the one card's plane
// (each corner's squared distance), plus how far apart their centres are (Ward's increase
// of spread), so that near, nearly coplanar cards merge first and cards stay small.
double mergeCost(const Stats& a, const Stats& b) {
  const Stats m = merged(a, b);
  const Vec d = sub(scale(a.sum, 1 / a.n), scale(b.sum, 1 / b.n));
  return 4 * m.n * planeError(m) + a.n * b.n / m.n * dot(d, d);
}

// Neighbours each cluster's merges are looked for among.
constexpr std::size_t kNeighbours = 8;

// Cards merged pairwise, cheapest merge first, until no more than `maxClusters` are left.
std::vector<std::vector<std::size_t>> clusterCards(const mesh_capture::MeshPart& part, const std::vector<Card>& cards,
                                                   std::size_t maxClusters) {
  const std::size_t n = cards.size();
  std::vector<Stats> stats(n);
  std::vector<std::vector<std::size_t>> members(n);
  std::vector<bool> alive(n, true);
  std::vector<unsigned> version(n, 0);
  for (std::size_t c = 0; c < n; ++c) {
    members[c] = {c};
    for (std::uint32_t v : cards[c].vertices) {
      const Vec p = positionOf(part.vertices[v]);
      stats[c].n += 1;
      for (int i = 0; i < 3; ++i) {
        stats[c].sum[i] += p[i];
        for (int j = 0; j < 3; ++j) stats[c].products[i][j] += p[i] * p[j];
      }
    }
  }
  struct Candidate {
    double cost;
    std::size_t a, b;
    unsigned va, vb;
    bool operator>(const Candidate& o) const { return cost > o.cost; }
  };
  std::priority_queue<Candidate, std::vector<Candidate>, std::greater<Candidate>> queue;
  std::vector<Vec> centres(n);
  for (std::size_t c = 0; c < n; ++c) centres[c] = scale(stats[c].sum, 1 / stats[c].n);
  std::vector<std::pair<double, std::size_t>> near;
  near.reserve(n);
  // The merges of cluster a with its nearest living clusters.
  auto offer = [&](std::size_t a) {
    const Vec& ca = centres[a];
    near.clear();
    for (std::size_t b = 0; b < n; ++b) {
      if (b == a || !alive[b]) continue;
      const Vec d = sub(ca, centres[b]);
      near.emplace_back(dot(d, d), b);
    }
    const std::size_t k = std::min(kNeighbours, near.size());
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(k), near.end());
    for (std::size_t i = 0; i < k; ++i) {
      const std::size_t b = near[i].second;
      queue.push({mergeCost(stats[a], stats[b]), a, b, version[a], version[b]});
    }
  };
  for (std::size_t c = 0; c < n; ++c) offer(c);
  std::size_t living = n;
  while (living > maxClusters && !queue.empty()) {
    const Candidate best = queue.top();
    queue.pop();
    if (!alive[best.a] || !alive[best.b] || version[best.a] != best.va || version[best.b] != best.vb) continue;
    stats[best.a] = merged(stats[best.a], stats[best.b]);
    centres[best.a] = scale(stats[best.a].sum, 1 / stats[best.a].n);
    members[best.a].insert(members[best.a].end(), members[best.b].begin(), members[best.b].end());
    alive[best.b] = false;
    ++version[best.a];
    --living;
    offer(best.a);
  }
  std::vector<std::vector<std::size_t>> clusters;
  for (std::size_t c = 0; c < n; ++c)
    if (alive[c]) clusters.push_back(std::move(members[c]));
  return clusters;
}

// The plane and extent of the one card that replaces a cluster: the members' mean plane
// through their corners' centre, spanning every corner, s and t along the members' mean
// texture directions.
struct Replacement {
  Vec centre{0, 0, 0}, normal{0, 0, 0}, s{0, 0, 0}, t{0, 0, 0};
  double lo[2] = {0, 0}, hi[2] = {0, 0};
  double depth = 0;  // how far the members reach off the plane
};

Replacement replacementOf(const mesh_capture::MeshPart& part, const std::vector<Card>& cards,
                          const std::vector<std::size_t>& members) {
  Replacement r;
  const Card& first = cards[members[0]];
  Vec sDir{0, 0, 0}, tDir{0, 0, 0};
  std::size_t corners = 0;
  for (std::size_t c : members) {
    const Card& card = cards[c];
    const double side = dot(card.normal, first.normal) < 0 ? -1.0 : 1.0;
    r.normal = add(r.normal, scale(card.normal, side));
    sDir = add(sDir, card.sDir);
    tDir = add(tDir, card.tDir);
    for (std::uint32_t v : card.vertices) r.centre = add(r.centre, positionOf(part.vertices[v]));
    corners += card.vertices.size();
  }
  r.centre = scale(r.centre, 1.0 / static_cast<double>(corners));
  r.normal = unit(r.normal);
  if (dot(r.normal, r.normal) == 0) r.normal = {0, 0, 1};
  // t in the plane; s across it, on the side the members' s points to.
  r.t = unit(sub(tDir, scale(r.normal, dot(tDir, r.normal))));
  if (dot(r.t, r.t) == 0) r.t = unit(cross(r.normal, std::fabs(r.normal[0]) < 0.9 ? Vec{1, 0, 0} : Vec{0, 1, 0}));
  r.s = cross(r.t, r.normal);
  if (dot(r.s, sDir) < 0) r.s = scale(r.s, -1);
  for (std::size_t c : members)
    for (std::uint32_t v : cards[c].vertices) {
      const Vec d = sub(positionOf(part.vertices[v]), r.centre);
      r.lo[0] = std::min(r.lo[0], dot(d, r.s)), r.hi[0] = std::max(r.hi[0], dot(d, r.s));
      r.lo[1] = std::min(r.lo[1], dot(d, r.t)), r.hi[1] = std::max(r.hi[1], dot(d, r.t));
      r.depth = std::max(r.depth, std::fabs(dot(d, r.normal)));
    }
  // A card of no width would leave its cell's camera without a picture.
  for (int k = 0; k < 2; ++k)
    if (r.hi[k] - r.lo[k] < 1e-6) r.lo[k] -= 1e-3, r.hi[k] += 1e-3;
  return r;
}

// Appends the replacement card with its texture coordinates on [s0, s1] x [t0, t1].
void addCard(const Replacement& r, float s0, float s1, float t0, float t1, mesh_capture::MeshPart& out) {
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  const double cs[4] = {0, 1, 1, 0}, ct[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    const Vec p = add(r.centre, add(scale(r.s, r.lo[0] + cs[i] * (r.hi[0] - r.lo[0])),
                                    scale(r.t, r.lo[1] + ct[i] * (r.hi[1] - r.lo[1]))));
    mesh_capture::Vertex v{};
    for (int k = 0; k < 3; ++k) {
      v.position[k] = static_cast<float>(p[k]);
      v.normal[k] = static_cast<float>(r.normal[k]);
    }
    v.texcoord[0] = cs[i] ? s1 : s0;
    v.texcoord[1] = ct[i] ? t1 : t0;
    out.vertices.push_back(v);
  }
  // s x t is the normal, so this order turns GL's front face along it.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
}

// A cluster's members laid flat onto its replacement's plane, straight into the replacement's
// cell of the new texture: each corner keeps its texture coordinate and goes to the point of
// the cell where it lies across the card. Appended to `flat` (corners) and `indices`.
void flattenMembers(const mesh_capture::MeshPart& part, const std::vector<Card>& cards,
                    const std::vector<std::size_t>& members, const Replacement& r, const float cell[4],
                    std::vector<mesh_capture::Vertex>& flat, std::vector<std::uint32_t>& indices) {
  const auto base = static_cast<std::uint32_t>(flat.size());
  std::vector<std::int64_t> at(part.vertices.size(), -1);
  for (std::size_t c : members)
    for (std::uint32_t v : cards[c].vertices) {
      at[v] = static_cast<std::int64_t>(flat.size() - base);
      const Vec d = sub(positionOf(part.vertices[v]), r.centre);
      mesh_capture::Vertex out = part.vertices[v];
      out.position[0] = static_cast<float>(cell[0] + (dot(d, r.s) - r.lo[0]) / (r.hi[0] - r.lo[0]) * (cell[1] - cell[0]));
      out.position[1] = static_cast<float>(cell[2] + (dot(d, r.t) - r.lo[1]) / (r.hi[1] - r.lo[1]) * (cell[3] - cell[2]));
      out.position[2] = 0.0f;
      flat.push_back(out);
    }
  for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3)
    if (at[part.indices[i]] >= 0 && at[part.indices[i + 1]] >= 0 && at[part.indices[i + 2]] >= 0)
      for (int k = 0; k < 3; ++k) indices.push_back(base + static_cast<std::uint32_t>(at[part.indices[i + k]]));
}

}  // namespace

bool reduceLeafCards(const Model& model, std::size_t maxCards, Model& reduced, std::string& error,
                     LeafReduction* summary) {
  reduced = model;
  if (summary) *summary = {};
  maxCards = std::max<std::size_t>(maxCards, 1);
  for (std::size_t p = 0; p < model.parts.size() && p < model.materials.size(); ++p) {
    if (model.materials[p].name != "foliage") continue;
    const mesh_capture::MeshPart& part = model.parts[p];
    const std::vector<Card> cards = cardsOf(part);
    if (summary) summary->cardsBefore += cards.size();
    if (cards.size() <= maxCards) {
      if (summary) summary->cardsAfter += cards.size();
      continue;
    }
    const auto clusters = clusterCards(part, cards, maxCards);

    // One cell per replacement, with a one-texel clear border inside it.
    const int count = static_cast<int>(clusters.size());
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    const int width = columns * kLeafCellPixels, height = rows * kLeafCellPixels;
    mesh_capture::MeshPart replaced;
    replaced.texture = part.texture;
    // Every cluster's members laid flat into its cell, all drawn at once over the texture.
    Model flat;
    flat.parts.emplace_back();
    flat.materials.push_back(model.materials[p]);
    for (int i = 0; i < count; ++i) {
      const auto& members = clusters[static_cast<std::size_t>(i)];
      const Replacement r = replacementOf(part, cards, members);
      const float x = static_cast<float>((i % columns) * kLeafCellPixels + 1);
      const float y = static_cast<float>((i / columns) * kLeafCellPixels + 1);
      const float inner = kLeafCellPixels - 2;
      const float cell[4] = {x, x + inner, y, y + inner};
      flattenMembers(part, cards, members, r, cell, flat.parts[0].vertices, flat.parts[0].indices);
      addCard(r, x / width, (x + inner) / width, y / height, (y + inner) / height, replaced);
    }
    std::vector<std::uint8_t> rgba;
    {
      ModelDrawing drawing(flat);
      OffscreenTarget target(width, height);
      if (!target.ready()) {
        error = "GL cannot draw the far leaves' texture off screen";
        return false;
      }
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glDepthFunc(GL_ALWAYS);  // every member leaf shows; none hides another
      drawing.draw(false);
      rgba = target.readRgba();
    }
    makeCutout(rgba, width, height);
    Material& m = reduced.materials[p];
    m.hasImage = true;
    m.image.width = width;
    m.image.height = height;
    m.image.channels = 4;
    m.image.pixels = std::move(rgba);  // rows bottom first: row 0 is t = 0
    m.image.wrapS = m.image.wrapT = GL_CLAMP_TO_EDGE;
    m.image.minFilter = m.image.magFilter = GL_LINEAR;
    m.alphaCutoff = 0.5f;
    if (summary) summary->cardsAfter += clusters.size();
    reduced.parts[p] = std::move(replaced);
  }
  return true;
}

}  // namespace trees
