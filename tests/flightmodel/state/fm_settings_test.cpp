// The flight model's view of the simulator settings: its own zeroed record until bound, and a
// binding that falls back field by field, for every field of the list.
#include "flightmodel/state/fm_settings.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

// The element type a view field points at.
template <typename member>
using fm_element_t = std::remove_pointer_t<std::remove_cvref_t<member>>;

// A value no other element of the view holds: field `index` in list order, element `element`.
template <typename T>
T fm_marker(int index, int element) {
  return static_cast<T>(100 * (index + 1) + element + 1);
}

// Storage a test binds fields to, handed out a field at a time.
struct fm_given_storage {
  std::vector<int> ints = std::vector<int>(512, 0);
  std::vector<float> floats = std::vector<float>(512, 0.0f);
  size_t next_int = 0, next_float = 0;
  int* take(int*, int count) {
    next_int += static_cast<size_t>(count);
    return &ints.at(next_int - static_cast<size_t>(count));
  }
  float* take(float*, int count) {
    next_float += static_cast<size_t>(count);
    return &floats.at(next_float - static_cast<size_t>(count));
  }
};

TEST(FmSettingsTest, UnboundViewReadsZeroAndKeepsWrites) {
  FM_reset_settings();
  const fm_settings_struct& s = FM_settings();
  ASSERT_NE(s.warn_bb, nullptr);
  ASSERT_NE(s.nw_steering, nullptr);
  EXPECT_EQ(*s.warn_bb, 0);
  EXPECT_EQ(*s.nw_steering, 0);
  *s.warn_bb = 1;
  *s.nw_steering = 2;
  EXPECT_EQ(*FM_settings().warn_bb, 1);
  EXPECT_EQ(*FM_settings().nw_steering, 2);

  // Bound: the given field is used, the missing one stays on the own record.
  int warn = 7;
  fm_settings_struct b;
  b.warn_bb = &warn;
  FM_bind_settings(b);
  EXPECT_EQ(FM_settings().warn_bb, &warn);
  EXPECT_EQ(*FM_settings().nw_steering, 2);

  // Reset: the own record again, zeroed.
  FM_reset_settings();
  EXPECT_NE(FM_settings().warn_bb, &warn);
  EXPECT_EQ(*FM_settings().warn_bb, 0);
  EXPECT_EQ(*FM_settings().nw_steering, 0);
}

// Every field of the unbound view has storage of its own, zero after a reset: a marker written
// through each element of each field reads back unchanged once all are written, so no two fields
// share an element and no array is shorter than its count.
TEST(FmSettingsTest, EveryFieldHasOwnZeroedStorage) {
  FM_reset_settings();
  const fm_settings_struct& r = FM_settings();
  int index = 0;
  FM_settings_each_field([&](const char* name, auto field, int count) {
    SCOPED_TRACE(name);
    using T = fm_element_t<decltype(r.*field)>;
    const int i = index++;
    ASSERT_NE(r.*field, nullptr);
    for (int e = 0; e < count; ++e) {
      EXPECT_EQ((r.*field)[e], T{}) << "element " << e;
      (r.*field)[e] = fm_marker<T>(i, e);
    }
  });
  index = 0;
  FM_settings_each_field([&](const char* name, auto field, int count) {
    SCOPED_TRACE(name);
    using T = fm_element_t<decltype(r.*field)>;
    const int i = index++;
    ASSERT_NE(r.*field, nullptr);
    for (int e = 0; e < count; ++e) EXPECT_EQ((r.*field)[e], fm_marker<T>(i, e)) << e;
  });
  FM_reset_settings();
  FM_settings_each_field([&](const char* name, auto field, int count) {
    SCOPED_TRACE(name);
    using T = fm_element_t<decltype(r.*field)>;
    ASSERT_NE(FM_settings().*field, nullptr);
    for (int e = 0; e < count; ++e) EXPECT_EQ((FM_settings().*field)[e], T{}) << e;
  });
}

// Binding takes each given field and keeps every other on the own record, with what was written
// there; each field is given in one row and missing in the other.
TEST(FmSettingsTest, BindingFallsBackFieldByField) {
  struct row {
    const char* name;
    int given_parity;  // fields whose list index has this parity are given
  };
  const row rows[] = {{"even fields given", 0}, {"odd fields given", 1}};
  for (const row& w : rows) {
    SCOPED_TRACE(w.name);
    FM_reset_settings();
    const fm_settings_struct own = FM_settings();
    int index = 0;
    FM_settings_each_field([&](const char* name, auto field, int count) {
      SCOPED_TRACE(name);
      using T = fm_element_t<decltype(own.*field)>;
      const int i = index++;
      ASSERT_NE(own.*field, nullptr);
      for (int e = 0; e < count; ++e) (own.*field)[e] = fm_marker<T>(i, e);
    });

    fm_given_storage storage;
    fm_settings_struct given;
    index = 0;
    FM_settings_each_field([&](const char*, auto field, int count) {
      if (index++ % 2 == w.given_parity) given.*field = storage.take(given.*field, count);
    });
    FM_bind_settings(given);

    index = 0;
    FM_settings_each_field([&](const char* name, auto field, int count) {
      SCOPED_TRACE(name);
      using T = fm_element_t<decltype(own.*field)>;
      const int i = index++;
      if (i % 2 == w.given_parity) {
        EXPECT_EQ(FM_settings().*field, given.*field);
      } else {
        ASSERT_NE(own.*field, nullptr);
        ASSERT_EQ(FM_settings().*field, own.*field);
        for (int e = 0; e < count; ++e)
          EXPECT_EQ((FM_settings().*field)[e], fm_marker<T>(i, e)) << e;
      }
    });

    // A reset lets go of every given field.
    FM_reset_settings();
    index = 0;
    FM_settings_each_field([&](const char* name, auto field, int) {
      SCOPED_TRACE(name);
      if (index++ % 2 == w.given_parity) {
        EXPECT_NE(FM_settings().*field, given.*field);
      }
    });
  }
  FM_reset_settings();
}

}  // namespace
