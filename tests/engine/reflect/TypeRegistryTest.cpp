/*
 * Exercises run-time reflection on sample types that describe themselves: a static Describe gives
 * names, module, base, methods and attributes, a Members tuple lists fields, and an EnumEntries
 * overload lists enumerators. TypeOf exposes the result as a TypeInfo, whose tables the tests
 * read, whose methods they invoke through an ObjectHandle, and whose JSON conversions they run.
 * TypeInfo objects are compared by address, so a type must have just one. Tests that look types up
 * by module, by name or from a base reference register them first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/reflect/TypeRegistry.h"

using namespace engine;

namespace petheist_reflect_test {

struct EventIO : Attribute {
  explicit EventIO(std::string n) : name(std::move(n)) {}
  std::string name;
};
struct Pref : Attribute {
  explicit Pref(std::string n) : Name(std::move(n)) {}
  std::string Name;
};

enum class ConnectionEvents { Connected, Disconnected, Error };
// The unnamed pointer is not read; its type alone selects the overload, so several enums can have
// their own EnumEntries in one namespace.
constexpr auto EnumEntries(ConnectionEvents*) {
  return std::array{EnumEntry{"Connected", ConnectionEvents::Connected},
                    EnumEntry{"Disconnected", ConnectionEvents::Disconnected},
                    EnumEntry{"Error", ConnectionEvents::Error}};
}

struct UserInfo {
  std::string id;
  int rank = 0;
  static constexpr auto Members() { return std::tuple{Field("id", &UserInfo::id), Field("rank", &UserInfo::rank)}; }
  static void Describe(TypeBuilder<UserInfo>& t) { t.Attribute(EventIO{"user_info"}); }
};

// Has a virtual destructor and data so that it takes up room at the start of ServerLogger. With
// 8-byte pointers, a vtable pointer and three doubles typically put the next base 32 bytes in; an
// empty struct could leave the offset at zero and hide a missing adjustment.
struct Padding {
  virtual ~Padding() = default;
  double pad[3] = {1, 2, 3};
};

class SocketConnection {
 public:
  virtual ~SocketConnection() = default;
  virtual void Connect() { log += "base-connect;"; }
  void Send(const std::string& text) { log += "send:" + text + ";"; }
  // Const and returning a value, unlike the other methods described here, so it covers both cases
  // in Invoke.
  int Count() const { return static_cast<int>(log.size()); }
  std::string log;
  static void Describe(TypeBuilder<SocketConnection>& t) {
    // Abstract() has to be said here because the class has no pure virtual function, so the
    // language itself does not make it abstract.
    t.Name("SocketConnection", "Orvane.SocketConnection").Module("sdk").Abstract();
    t.Method("Connect", &SocketConnection::Connect).Method("Send", &SocketConnection::Send);
    t.Method("Count", &SocketConnection::Count);
  }
};

// The SocketConnection part sits behind another base, so calls need an adjusted address.
class ServerLogger : public Padding, public SocketConnection {
 public:
  void Connect() override { log += "logger-connect;"; }
  void OnUserInfo(UserInfo info) { log += "user:" + info.id + "/" + std::to_string(info.rank) + ";"; }
  void OnConnection(ConnectionEvents e) { log += "conn:" + std::to_string(static_cast<int>(e)) + ";"; }
  void Fail() { throw std::runtime_error("boom"); }
  static int Twice(int v) { return 2 * v; }
  static void Describe(TypeBuilder<ServerLogger>& t) {
    // Only SocketConnection is named as the base; Padding stays unknown to the registry, which
    // reports a single base type.
    t.Name("ServerLogger", "Orvane.ServerLogger").Module("sdk").Base<SocketConnection>();
    // Describing the override again makes it take the place of the base's Connect in the method
    // table.
    t.Method("Connect", &ServerLogger::Connect);
    t.Method("OnUserInfo", &ServerLogger::OnUserInfo).WithAttribute(EventIO{"user_info"});
    t.Method("OnConnection", &ServerLogger::OnConnection);
    t.Method("Fail", &ServerLogger::Fail);
    t.Method("Twice", &ServerLogger::Twice);
  }
};

// A generic data base and its data classes, as the utility library's store lists them.
template <class T>
class BaseData {
 public:
  virtual ~BaseData() = default;
  static void Describe(TypeBuilder<BaseData<T>>& t) {
    // The descriptions refer to each other: this one points at T's TypeInfo while T names
    // BaseData<T> as its base. Only the address is taken here, so nothing is read from a T that
    // may still be being described.
    t.Name("BaseData`1").Module("quarrow").GenericOf("BaseData`1", {&TypeOf<T>()});
  }
};
struct PlayerData : BaseData<PlayerData> {
  int64_t coins = 100;
  std::vector<int> pets{1, 2};
  static constexpr auto Members() {
    return std::tuple{Field("coins", &PlayerData::coins), Field("pets", &PlayerData::pets)};
  }
  static void Describe(TypeBuilder<PlayerData>& t) {
    t.Module("game").Base<BaseData<PlayerData>>().Attribute(Pref{"player"});
  }
};
// Its direct base is PlayerData, not a BaseData instance, so the scan for data classes must pass
// it over even though it derives from one indirectly.
struct VipPlayerData : PlayerData {
  static void Describe(TypeBuilder<VipPlayerData>& t) { t.Module("game").Base<PlayerData>(); }
};
// The pure virtual Touch makes this abstract in C++, and Describe does not repeat it; the registry
// has to detect it.
struct AbstractData : BaseData<AbstractData> {
  virtual void Touch() = 0;
  static void Describe(TypeBuilder<AbstractData>& t) { t.Module("game").Base<BaseData<AbstractData>>(); }
};
struct ShopData : BaseData<ShopData> {
  static void Describe(TypeBuilder<ShopData>& t) { t.Module("game").Base<BaseData<ShopData>>(); }
};

// SECRET and MAX share the value 7, so an entry can be told apart only by the name stored with it.
enum class PetType { COMMON = 1, RARE = 2, EPIC = 3, LEGENDARY = 4, MYTHIC = 5, GOD = 6, SECRET = 7, MAX = 7 };
constexpr auto EnumEntries(PetType*) {
  return std::array{EnumEntry{"COMMON", PetType::COMMON}, EnumEntry{"RARE", PetType::RARE},
                    EnumEntry{"EPIC", PetType::EPIC},     EnumEntry{"LEGENDARY", PetType::LEGENDARY},
                    EnumEntry{"MYTHIC", PetType::MYTHIC}, EnumEntry{"GOD", PetType::GOD},
                    EnumEntry{"SECRET", PetType::SECRET}, EnumEntry{"MAX", PetType::MAX}};
}
// WALK repeats RUN's value but is declared last, and NON is negative but declared first, so
// declaration order differs from the sorted order the test expects.
enum class CharacterState : int { NON = -1, IDLE = 0, RUN = 1, ATTACK = 2, HIT = 3, STEAL = 4, WALK = 1 };
constexpr auto EnumEntries(CharacterState*) {
  return std::array{EnumEntry{"NON", CharacterState::NON},       EnumEntry{"IDLE", CharacterState::IDLE},
                    EnumEntry{"RUN", CharacterState::RUN},       EnumEntry{"ATTACK", CharacterState::ATTACK},
                    EnumEntry{"HIT", CharacterState::HIT},       EnumEntry{"STEAL", CharacterState::STEAL},
                    EnumEntry{"WALK", CharacterState::WALK}};
}

}  // namespace petheist_reflect_test

using namespace petheist_reflect_test;

namespace {
// Prefixes the declaring type, which shows whether a method in the table is the type's own or
// inherited.
std::vector<std::string> Names(const std::vector<const MethodInfo*>& ms) {
  std::vector<std::string> out;
  for (auto* m : ms) out.push_back(m->declaringType->name() + "." + m->name);
  return out;
}
}  // namespace

TEST(TypeRegistry, MethodTableIncludesInheritedMethodsInAFixedOrder) {
  const TypeInfo& t = TypeOf<ServerLogger>();
  EXPECT_EQ(t.name(), "ServerLogger");
  EXPECT_EQ(t.fullName(), "Orvane.ServerLogger");
  EXPECT_FALSE(t.isAbstract());
  ASSERT_EQ(t.baseType(), &TypeOf<SocketConnection>());
  EXPECT_TRUE(t.baseType()->isAbstract());
  // Own methods come first in Describe order, then those of the base. SocketConnection.Connect is
  // absent because ServerLogger overrides it.
  EXPECT_EQ(Names(t.GetMethods()),
            (std::vector<std::string>{"ServerLogger.Connect", "ServerLogger.OnUserInfo", "ServerLogger.OnConnection",
                                      "ServerLogger.Fail", "ServerLogger.Twice", "SocketConnection.Send",
                                      "SocketConnection.Count"}));
  const MethodInfo* onUser = t.GetMethod("OnUserInfo");
  ASSERT_TRUE(onUser);
  ASSERT_EQ(onUser->parameterTypes.size(), 1u);
  EXPECT_EQ(onUser->parameterTypes[0], &TypeOf<UserInfo>());
  EXPECT_EQ(onUser->returnType->name(), "void");
  ASSERT_TRUE(onUser->GetAttribute<EventIO>());
  EXPECT_EQ(onUser->GetAttribute<EventIO>()->name, "user_info");
  // Send takes a const std::string&, yet its parameter type is plain string: const and the
  // reference are dropped.
  EXPECT_EQ(t.GetMethod("Send")->parameterTypes[0]->name(), "string");
  EXPECT_TRUE(t.GetMethod("Twice")->isStatic);
  EXPECT_EQ(t.GetMethod("OnConnection")->parameterTypes[0]->enumValues().size(), 3u);
}

TEST(TypeRegistry, InvokeAdjustsTheTargetAndReportsErrors) {
  TypeRegistry::Register<ServerLogger>();  // dynamic types are found only once described
  ServerLogger logger;
  // The handle is made from a base reference but must carry the most derived type, or the
  // ServerLogger methods below would be refused.
  ObjectHandle h = HandleOf(static_cast<SocketConnection&>(logger));
  EXPECT_EQ(h.type, &TypeOf<ServerLogger>());
  const TypeInfo& t = TypeOf<ServerLogger>();
  ASSERT_TRUE(t.GetMethod("Send")->Invoke(h, {std::string("hi")}));
  ASSERT_TRUE(t.GetMethod("Connect")->Invoke(h, {}));
  ASSERT_TRUE(t.GetMethod("OnConnection")->Invoke(h, {ConnectionEvents::Disconnected}));
  EXPECT_EQ(logger.log, "send:hi;logger-connect;conn:1;");
  auto count = t.GetMethod("Count")->Invoke(h, {});
  ASSERT_TRUE(count);
  // Count does not write to the log, so both sides see the same length: 8 + 15 + 7 = 30
  // characters.
  EXPECT_EQ(std::any_cast<int>(count.value), static_cast<int>(logger.log.size()));
  // A static method needs no target, so an empty handle is accepted.
  auto twice = t.GetMethod("Twice")->Invoke({}, {21});
  EXPECT_EQ(std::any_cast<int>(twice.value), 42);

  // An int where a string is expected comes back as an error that gives the argument's index,
  // counted from zero.
  auto wrongType = t.GetMethod("Send")->Invoke(h, {42});
  EXPECT_FALSE(wrongType.ok());
  EXPECT_NE(wrongType.error.find("argument 0"), std::string::npos) << wrongType.error;
  EXPECT_FALSE(t.GetMethod("Send")->Invoke(h, {}).ok());
  auto thrown = t.GetMethod("Fail")->Invoke(h, {});
  EXPECT_EQ(thrown.error, "Fail: boom");
  PlayerData other;
  // PlayerData is unrelated to ServerLogger, so the target is rejected before the call.
  EXPECT_FALSE(t.GetMethod("Connect")->Invoke(HandleOf(other), {}).ok());
  // The log is unchanged, which shows that no rejected call reached its method body.
  EXPECT_EQ(logger.log, "send:hi;logger-connect;conn:1;");
}

TEST(TypeRegistry, HandlerArgumentsReadFromJsonIntoTheParameterType) {
  // The socket layer's path: payload -> parameter type -> invoke.
  ServerLogger logger;
  const MethodInfo* m = TypeOf<ServerLogger>().GetMethod("OnUserInfo");
  // The rank arrives as the string "3" and is converted to the int field; an array, tried below,
  // is an error.
  auto arg = m->parameterTypes[0]->FromJsonValue(Json::parse(R"({"id":"u7","rank":"3"})"));
  ASSERT_TRUE(arg.ok()) << arg.error;
  // The parsed value is moved into the argument list, so arg must not be used for its value
  // afterwards.
  ASSERT_TRUE(m->Invoke(HandleOf(logger), {std::move(*arg.value)}));
  EXPECT_EQ(logger.log, "user:u7/3;");
  EXPECT_FALSE(m->parameterTypes[0]->FromJsonValue(Json::parse(R"({"rank":[1]})")).ok());
  ASSERT_TRUE(m->parameterTypes[0]->GetAttribute<EventIO>());
}

TEST(TypeRegistry, GenericBasesAttributesFactoriesAndModules) {
  // The expected list follows this order. AbstractData and VipPlayerData are registered too, so
  // that the filter has something to leave out.
  TypeRegistry::Register<AbstractData>();
  TypeRegistry::Register<PlayerData>();
  TypeRegistry::Register<VipPlayerData>();
  TypeRegistry::Register<ShopData>();
  // Every non-abstract type whose direct base is made from BaseData`1, in registration order.
  std::vector<std::string> dataClasses;
  for (const TypeInfo* t : TypeRegistry::TypesOf("game")) {
    // Null for a type without a base, hence the check before its generic definition is read.
    const TypeInfo* base = t->baseType();
    if (!t->isAbstract() && base && base->genericTypeDefinition() &&
        base->genericTypeDefinition()->name() == "BaseData`1")
      dataClasses.push_back(t->name());
  }
  EXPECT_EQ(dataClasses, (std::vector<std::string>{"PlayerData", "ShopData"}));
  EXPECT_TRUE(TypeOf<AbstractData>().isAbstract());
  EXPECT_FALSE(TypeOf<AbstractData>().HasFactory());
  EXPECT_EQ(TypeOf<BaseData<PlayerData>>().genericArguments()[0], &TypeOf<PlayerData>());
  EXPECT_TRUE(TypeOf<BaseData<PlayerData>>().genericTypeDefinition()->isGenericDefinition());
  // IsSubclassOf follows the whole chain, from VipPlayerData through PlayerData to
  // BaseData<PlayerData>, unlike the direct-base test in the loop.
  EXPECT_TRUE(TypeOf<VipPlayerData>().IsSubclassOf(TypeOf<BaseData<PlayerData>>()));

  // Attributes are the type's own: the derived class does not inherit them.
  ASSERT_TRUE(TypeOf<PlayerData>().GetAttribute<Pref>());
  EXPECT_EQ(TypeOf<PlayerData>().GetAttribute<Pref>()->Name, "player");
  EXPECT_FALSE(TypeOf<VipPlayerData>().GetAttribute<Pref>());

  // Make by name, fill from JSON, write back.
  const TypeInfo* found = TypeRegistry::Find("PlayerData");
  ASSERT_EQ(found, &TypeOf<PlayerData>());
  std::shared_ptr<void> obj = found->CreateInstance();
  ASSERT_TRUE(obj);
  EXPECT_EQ(found->ToJson(obj.get()), R"({"coins":100,"pets":[1,2]})");
  ASSERT_TRUE(found->FromJsonOverwrite(R"({"coins":5})", obj.get()));
  // The cast from void is valid only because this object came from PlayerData's own factory.
  EXPECT_EQ(static_cast<PlayerData*>(obj.get())->coins, 5);
  EXPECT_FALSE(found->FromJsonOverwrite("{", obj.get()).ok());
  EXPECT_EQ(TypeRegistry::Find("NoSuchType"), nullptr);

  const auto& members = found->members();
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].name, "coins");
  EXPECT_EQ(members[0].type->name(), "long");
  EXPECT_EQ(members[0].kind, MemberKind::Field);
  // Defaults come from the type's initialisers, not from obj, whose coins is 5 by now.
  EXPECT_EQ(members[0].defaultJson, "100");
  EXPECT_EQ(members[1].defaultJson, "[1,2]");
}

// Sorting compares values as unsigned, so -1 becomes the largest and lands after 4. Entries with
// equal values keep their declaration order: RUN before WALK, SECRET before MAX.
TEST(TypeRegistry, EnumValuesInAscendingUnsignedOrderWithDuplicates) {
  std::vector<std::string> names;
  for (const auto& v : TypeOf<PetType>().enumValues()) names.push_back(v.name);
  EXPECT_EQ(names, (std::vector<std::string>{"COMMON", "RARE", "EPIC", "LEGENDARY", "MYTHIC", "GOD", "SECRET", "MAX"}));

  names.clear();
  std::vector<int64_t> values;
  for (const auto& v : TypeOf<CharacterState>().enumValues()) {
    names.push_back(v.name);
    values.push_back(v.value);
  }
  // Negative values come after the positive ones; a value declared twice is listed twice.
  EXPECT_EQ(names, (std::vector<std::string>{"IDLE", "RUN", "WALK", "ATTACK", "HIT", "STEAL", "NON"}));
  // The stored values stay signed; only the ordering treats them as unsigned.
  EXPECT_EQ(values, (std::vector<int64_t>{0, 1, 1, 2, 3, 4, -1}));
  EXPECT_TRUE(TypeOf<CharacterState>().isEnum());
  // RUN stands twice because WALK is the same value once the names are gone.
  EXPECT_EQ(EnumValuesOf<CharacterState>(),
            (std::vector<CharacterState>{CharacterState::IDLE, CharacterState::RUN, CharacterState::RUN,
                                         CharacterState::ATTACK, CharacterState::HIT, CharacterState::STEAL,
                                         CharacterState::NON}));
}

TEST(TypeRegistry, DefaultNamesAreSimpleNames) {
  EXPECT_EQ(TypeOf<int>().name(), "int");
  EXPECT_EQ(TypeOf<int64_t>().name(), "long");
  EXPECT_EQ(TypeOf<std::string>().name(), "string");
  // UserInfo's Describe sets no name, so the simple name drops the namespace and the full name
  // keeps the C++ spelling.
  EXPECT_EQ(TypeOf<UserInfo>().name(), "UserInfo");
  EXPECT_EQ(TypeOf<UserInfo>().fullName(), "petheist_reflect_test::UserInfo");
}
