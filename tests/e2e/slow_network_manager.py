'''python3-dbusmock's NetworkManager, restarted slow: it answers GetDevices at once, but no
device's GetAll before `getall_delay` seconds after its start (then at once). With
`phone` (a link name) and `metered` it has that device from its start, Metered included, and
sends no signal for it, as a NetworkManager that took its devices up before its name.
'''
import dbus
import dbusmock
import dbusmock.mockobject
import time
from gi.repository import GLib
from dbusmock.templates import networkmanager

BUS_NAME = networkmanager.BUS_NAME
MAIN_OBJ = networkmanager.MAIN_OBJ
SYSTEM_BUS = networkmanager.SYSTEM_BUS
IS_OBJECT_MANAGER = networkmanager.IS_OBJECT_MANAGER


def _answer_late(delay):
    plain = dbusmock.mockobject.DBusMockObject.GetAll
    until = time.monotonic() + delay

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature='s', out_signature='a{sv}',
                         async_callbacks=('ok', 'err'))
    def GetAll(self, interface_name, ok=None, err=None):
        if ok is None:  # called from the mock's own code
            return plain(self, interface_name)
        late = until - time.monotonic()
        if interface_name == networkmanager.DEVICE_IFACE and late > 0:
            GLib.timeout_add(int(late * 1000), lambda: ok(plain(self, interface_name)) and False)
            return None
        try:
            ok(plain(self, interface_name))
        except dbus.exceptions.DBusException as error:
            err(error)
        return None

    dbusmock.mockobject.DBusMockObject.GetAll = GetAll


def load(mock, parameters):
    networkmanager.load(mock, parameters)
    _answer_late(int(parameters.get('getall_delay', 40)))
    if 'phone' in parameters:
        path = '/org/freedesktop/NetworkManager/Devices/phone'
        mock.AddObject(path, networkmanager.DEVICE_IFACE, {
            'DeviceType': dbus.UInt32(1), 'State': dbus.UInt32(100),
            'Interface': parameters['phone'], 'IpInterface': parameters['phone'],
            'Managed': True, 'Driver': 'dbusmock',
            'Metered': dbus.UInt32(int(parameters.get('metered', 1)))}, [])
        manager = dbusmock.get_object(networkmanager.MANAGER_OBJ)
        manager.props[networkmanager.MANAGER_IFACE]['Devices'] = dbus.Array(
            [dbus.ObjectPath(path)], signature='o')
