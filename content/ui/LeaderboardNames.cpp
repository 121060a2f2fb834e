/*
 * Holds two fixed name lists and hands them out by const reference. Each list is a function-local
 * static, built on the first call and kept until the program ends, so repeated calls return the
 * same object and a caller may hold on to the reference.
 */
#include "content/ui/LeaderboardNames.h"

namespace content {

// "Noah" stands at index 3 and again at index 89, so a name from the pool does not identify one
// entry; its index does.
const std::vector<std::string>& LeaderboardNames::Pool() {
  static const std::vector<std::string> pool{
      "Emma",     "Liam",       "Olivia",     "Noah",        "Ava",          "Mason",      "Sophia",   "Lucas",
      "Mia",      "Ethan",      "Harper",     "Logan",       "Ella",         "James",      "Grace",    "Jack",
      "Chloe",    "Ryan",       "Lily",       "Owen",        "Zoe",          "Caleb",      "Nora",     "Dylan",
      "Ruby",     "Adam",       "Ivy",        "Leo",         "Hazel",        "Max",        "Alice",    "Finn",
      "Clara",    "Oscar",      "Maya",       "Henry",       "Stella",       "Jake",       "Lucy",     "Evan",
      "Anna",     "Carter",     "Parker",     "Brooks",      "Hayes",        "Reed",       "Morgan",   "Bailey",
      "Foster",   "Hughes",     "Turner",     "Walsh",       "Price",        "Bennett",    "Murphy",   "Cooper",
      "Wright",   "Palmer",     "Fisher",     "Ward",        "Baxter",       "Keller",     "Doyle",    "Lawson",
      "Porter",   "Mills",      "Grant",      "Sutton",      "Quinn",        "Harris",     "Nolan",    "Blake",
      "Tyler",    "Jordan",     "Casey",      "Riley",       "Mila",         "Aiden",      "Sadie",    "Cole",
      "Emma Stone", "Jack Miller", "Sara Lane", "Tom Becker", "Kate Foster", "Mike Dunn", "Amy Clarke", "Ben Archer",
      "Lily Hart", "Noah",
  };
  return pool;
}

const std::array<std::string, 3>& LeaderboardNames::Rivals() {
  static const std::array<std::string, 3> rivals{"Victor Hale", "Nina Brooks", "Marco Ruiz"};
  return rivals;
}

}  // namespace content
