// libmosquitto, with the TLS libraries it brings (about 1.8 MiB resident, and their relocations
// at every start), is loaded when the first broker is set up, not at start: most users publish
// nothing. The program is not linked with it; these functions of the library's own names load
// it on the first call and look each function up once. Without the library (the package
// depends on it) every call fails as the library's own calls fail, with a code or null.

#include <dlfcn.h>
#include <mosquitto.h>

namespace {

void* Library() {
    static void* const library = dlopen("libmosquitto.so.1", RTLD_NOW | RTLD_LOCAL);
    return library;
}

template <typename Function>
Function Find(const char* name) {
    void* const library = Library();
    return library != nullptr ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

// Each function of the library: looked up on its first call, a failure code without it.
#define KESTROVA_FROM_LIBRARY(name, failed, ...)             \
    static const auto call = Find<decltype(&::name)>(#name); \
    if (call == nullptr) return failed;                      \
    return call(__VA_ARGS__)

constexpr const char* kNoLibrary = "libmosquitto.so.1 is not installed";

}  // namespace

extern "C" {

int mosquitto_lib_init() {
    KESTROVA_FROM_LIBRARY(mosquitto_lib_init, MOSQ_ERR_NOT_SUPPORTED);
}

struct mosquitto* mosquitto_new(const char* id, bool cleanSession, void* object) {
    KESTROVA_FROM_LIBRARY(mosquitto_new, nullptr, id, cleanSession, object);
}

void mosquitto_destroy(struct mosquitto* client) {
    KESTROVA_FROM_LIBRARY(mosquitto_destroy, , client);
}

int mosquitto_int_option(struct mosquitto* client, enum mosq_opt_t option, int value) {
    KESTROVA_FROM_LIBRARY(mosquitto_int_option, MOSQ_ERR_NOT_SUPPORTED, client, option, value);
}

void mosquitto_connect_callback_set(struct mosquitto* client,
                                    void (*onConnect)(struct mosquitto*, void*, int)) {
    KESTROVA_FROM_LIBRARY(mosquitto_connect_callback_set, , client, onConnect);
}

void mosquitto_disconnect_callback_set(struct mosquitto* client,
                                       void (*onDisconnect)(struct mosquitto*, void*, int)) {
    KESTROVA_FROM_LIBRARY(mosquitto_disconnect_callback_set, , client, onDisconnect);
}

int mosquitto_threaded_set(struct mosquitto* client, bool threaded) {
    KESTROVA_FROM_LIBRARY(mosquitto_threaded_set, MOSQ_ERR_NOT_SUPPORTED, client, threaded);
}

int mosquitto_reconnect_delay_set(struct mosquitto* client, unsigned int delay,
                                  unsigned int longest, bool exponential) {
    KESTROVA_FROM_LIBRARY(mosquitto_reconnect_delay_set, MOSQ_ERR_NOT_SUPPORTED, client, delay,
                          longest, exponential);
}

int mosquitto_username_pw_set(struct mosquitto* client, const char* user, const char* password) {
    KESTROVA_FROM_LIBRARY(mosquitto_username_pw_set, MOSQ_ERR_NOT_SUPPORTED, client, user,
                          password);
}

int mosquitto_tls_set(struct mosquitto* client, const char* caFile, const char* caPath,
                      const char* certFile, const char* keyFile,
                      int (*passwordCallback)(char*, int, int, void*)) {
    KESTROVA_FROM_LIBRARY(mosquitto_tls_set, MOSQ_ERR_NOT_SUPPORTED, client, caFile, caPath,
                          certFile, keyFile, passwordCallback);
}

int mosquitto_will_set(struct mosquitto* client, const char* topic, int length, const void* payload,
                       int qos, bool retain) {
    KESTROVA_FROM_LIBRARY(mosquitto_will_set, MOSQ_ERR_NOT_SUPPORTED, client, topic, length,
                          payload, qos, retain);
}

int mosquitto_connect(struct mosquitto* client, const char* host, int port, int keepAlive) {
    KESTROVA_FROM_LIBRARY(mosquitto_connect, MOSQ_ERR_NOT_SUPPORTED, client, host, port, keepAlive);
}

int mosquitto_loop_forever(struct mosquitto* client, int timeout, int packets) {
    KESTROVA_FROM_LIBRARY(mosquitto_loop_forever, MOSQ_ERR_NOT_SUPPORTED, client, timeout, packets);
}

int mosquitto_publish(struct mosquitto* client, int* id, const char* topic, int length,
                      const void* payload, int qos, bool retain) {
    KESTROVA_FROM_LIBRARY(mosquitto_publish, MOSQ_ERR_NOT_SUPPORTED, client, id, topic, length,
                          payload, qos, retain);
}

int mosquitto_disconnect(struct mosquitto* client) {
    KESTROVA_FROM_LIBRARY(mosquitto_disconnect, MOSQ_ERR_NOT_SUPPORTED, client);
}

const char* mosquitto_strerror(int code) {
    KESTROVA_FROM_LIBRARY(mosquitto_strerror, kNoLibrary, code);
}

const char* mosquitto_connack_string(int code) {
    KESTROVA_FROM_LIBRARY(mosquitto_connack_string, kNoLibrary, code);
}

}  // extern "C"
