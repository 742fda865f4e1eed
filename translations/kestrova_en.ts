<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>About</name>
    <message>
        <location filename="../src/windows/gui/show_about.cpp" line="+27" />
        <source>Программа предназначена для подсчета денег за проведенное время в Интернете.
В данной версии реализованы лишь базовые возможности. Если вы заметили ошибки в программе (в том числе и орфографические) или хотите помочь в её дальнейшем развитии, то просьба обратиться к автору программы.</source>
        <translation>The program counts the money your time on the Internet costs.
This version has the basic features only. If you notice a mistake in the program (spelling mistakes too) or would like to help develop it further, please write to its author.</translation>
    </message>
    <message>
        <location line="+8" />
        <source>Хостинг для сайта предоставил:
сайт проекта Kestrova, его разработчики

Помощь в тестировании и раскрутка:
все, кто сообщал об ошибках и присылал предложения на адрес разработчиков

Тестеры (подробнее в Help): 
пользователи, проверявшие сборки в GNOME, KDE и Xfce

Благодарности:
проектам Qt, GoogleTest и Debian, на которых построена программа
Спасибо всем, кто помогал находить ошибки и давал советы!</source>
        <translation>Web site hosted by:
the Kestrova project site, its developers

Testing and spreading the word:
everyone who reported bugs and sent suggestions to the developers

Testers (more in Help): 
the users who tried the builds in GNOME, KDE and Xfce

Thanks:
to the Qt, GoogleTest and Debian projects, which the program is built on
Thank you to everyone who helped find bugs and gave advice!</translation>
    </message>
    <message>
        <location line="+47" />
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <location line="+13" />
        <source>Версия:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <location line="+14" />
        <source>Автор:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Разработчики Kestrova &lt;%1&gt;</source>
        <translation>Kestrova developers &lt;%1&gt;</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Сайт:</source>
        <translation>Site:</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <location filename="../src/platform/xdg_autostart.cpp" line="+216" />
        <source>Не удаётся включить загрузку при входе в систему: нет доступа на запись в папку %1.</source>
        <translation>Cannot turn on start at login: no write access to the folder %1.</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Не удаётся выключить загрузку при входе в систему: нет доступа на запись в папку %1.</source>
        <translation>Cannot turn off start at login: no write access to the folder %1.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/shell/command_line.cpp" line="+67" />
        <source>после --period нужен период.</source>
        <translation>--period needs a period after it.</translation>
    </message>
    <message>
        <location line="+9" />
        <source>неизвестный период "%1": укажите previous или год и месяц, например 2026-03.</source>
        <translation>unknown period "%1": give previous or a year and month, such as 2026-03.</translation>
    </message>
    <message>
        <location line="+6" />
        <location line="+24" />
        <source>неизвестный параметр "%1".</source>
        <translation>unknown option "%1".</translation>
    </message>
    <message>
        <location line="-6" />
        <source>после %1 нужно значение.</source>
        <translation>%1 needs a value after it.</translation>
    </message>
    <message>
        <location line="+5" />
        <source>%1 действует только вместе с --report.</source>
        <translation>%1 works only together with --report.</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Использование: kestrova [--report [--json] [--period previous|ГГГГ-ММ]] [--help]
</source>
        <translation>Usage: kestrova [--report [--json] [--period previous|YYYY-MM]] [--help]
</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Использование:
  kestrova                       запустить счётчик (окно или значок в трее)
  kestrova --report              итоги текущего расчётного периода
  kestrova --report --json       те же итоги одним объектом JSON
  kestrova --report --period previous
                                 итоги предыдущего периода
  kestrova --report --period ГГГГ-ММ
                                 итоги периода, начавшегося в этом месяце
  kestrova --help                эта справка
Подробнее: man kestrova
</source>
        <translation>Usage:
  kestrova                       start the meter (a window or an icon in the tray)
  kestrova --report              the totals of the current billing period
  kestrova --report --json       the same totals as one JSON object
  kestrova --report --period previous
                                 the totals of the period before
  kestrova --report --period YYYY-MM
                                 the totals of the period that began in that month
  kestrova --help                this help
More: man kestrova
</translation>
    </message>
</context>
<context>
    <name>DialUpList</name>
    <message>
        <location filename="../src/platform/linux_dial_up_list.cpp" line="+39" />
        <source>модем</source>
        <translation>modem</translation>
    </message>
    <message>
        <location line="+4" />
        <source>точка-точка</source>
        <translation>point-to-point</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <location filename="../src/gui/dialogs.cpp" line="+42" />
        <source>Ошибка!</source>
        <translation>Error!</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Информация.</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="+5" />
        <source>Внимание!</source>
        <translation>Warning!</translation>
    </message>
</context>
<context>
    <name>FloatingWindow</name>
    <message>
        <location filename="../src/notification/gui/hints.cpp" line="+37" />
        <source>Сменить цвет фона</source>
        <translation>Change background colour</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Изменить шрифт</source>
        <translation>Change font</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Настроить</source>
        <translation>Options</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Скрыть</source>
        <translation>Hide</translation>
    </message>
</context>
<context>
    <name>LogViewer</name>
    <message>
        <location filename="../src/windows/gui/viewer.cpp" line="+134" />
        <source>Файл больше %1 МБ (%2 МБ): показан его конец.
</source>
        <translation>The file is over %1 MB (%2 MB): its end is shown.
</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Не удалось прочитать файл: %1</source>
        <translation>Could not read the file: %1</translation>
    </message>
    <message>
        <location line="+19" />
        <source>Недостаточно памяти, чтобы показать файл.</source>
        <translation>Not enough memory to show the file.</translation>
    </message>
    <message>
        <location line="+26" />
        <source>Просмотр статистики</source>
        <translation>Statistics viewer</translation>
    </message>
    <message>
        <location line="+28" />
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Пе&amp;чать...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location line="+5" />
        <source>Выре&amp;зать</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <location line="+2" />
        <source>&amp;Копировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <location line="+3" />
        <source>&amp;Вставить</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <location line="+2" />
        <source>&amp;Удалить</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Выделить &amp;Всё</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <location line="+34" />
        <source>Произошла ошибка открытия файла! Возможно, файл используется. Повторите попытку.</source>
        <translation>The file could not be opened! It may be in use. Please try again.</translation>
    </message>
    <message>
        <location line="+100" />
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Произошла ошибка при печати файла! Проверьте правильность подключения принтера и его настройки.</source>
        <translation>The file could not be printed! Check that the printer is connected and set up.</translation>
    </message>
    <message>
        <location filename="../src/windows/gui/viewer.h" line="+26" />
        <source>Просмотр отчёта соединений</source>
        <translation>Connection log</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/shell/main_controller.cpp" line="+123" />
        <source>Таблица расценок была изменена. Желаете выйти и потерять несохранённые данные?</source>
        <translation>The rate table has changed. Exit and lose the unsaved changes?</translation>
    </message>
    <message>
        <location line="+133" />
        <source>Вы действительно хотите обнулить текущую статистику?</source>
        <translation>Do you really want to reset the current statistics to zero?</translation>
    </message>
    <message>
        <location filename="../src/shell/main_form_menus.cpp" line="+64" />
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+52" />
        <location line="+53" />
        <source>Открыть таблицу</source>
        <translation>Open table</translation>
    </message>
    <message>
        <location line="-103" />
        <location line="+52" />
        <location line="+53" />
        <source>Сохранить таблицу</source>
        <translation>Save table</translation>
    </message>
    <message>
        <location line="-102" />
        <location line="+82" />
        <source>История расходов…</source>
        <translation>Spending history…</translation>
    </message>
    <message>
        <location line="-80" />
        <location line="+142" />
        <source>Экспорт статистики</source>
        <translation>Export statistics</translation>
    </message>
    <message>
        <location line="-139" />
        <location line="+80" />
        <location line="+21" />
        <location line="+42" />
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="-140" />
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+28" />
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="-26" />
        <location line="+28" />
        <source>Редактировать</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location line="-26" />
        <location line="+28" />
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="-25" />
        <source>Очистить таблицу</source>
        <translation>Clear table</translation>
    </message>
    <message>
        <location line="+3" />
        <location line="+58" />
        <location line="+21" />
        <location line="+42" />
        <source>Настройки</source>
        <translation>Options</translation>
    </message>
    <message>
        <location line="-120" />
        <source>Основные настройки</source>
        <translation>Options</translation>
    </message>
    <message>
        <location line="+3" />
        <location filename="../src/shell/main_form_pages.cpp" line="+327" />
        <source>Сбросить статистику</source>
        <translation>Reset statistics</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+77" />
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="-75" />
        <source>Зайти на сайт</source>
        <translation>Visit the web site</translation>
    </message>
    <message>
        <location line="+2" />
        <location line="+115" />
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="-102" />
        <source>Очистить список</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <location line="+22" />
        <source>Настроить модем</source>
        <translation>Modem settings</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Отобразить сетевые подключения</source>
        <translation>Show network connections</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Показать главное окно</source>
        <translation>Show main window</translation>
    </message>
    <message>
        <location line="+5" />
        <source>Плавающее окошко</source>
        <translation>Floating window</translation>
    </message>
    <message>
        <location line="+28" />
        <location line="+34" />
        <source>Показать/спрятать подсказку</source>
        <translation>Show/hide floating window</translation>
    </message>
    <message>
        <location filename="../src/shell/main_form_pages.cpp" line="-223" />
        <source>Расценки</source>
        <translation>Rates</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Kestrova Время</source>
        <translation>Kestrova Time</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Kestrova трафик</source>
        <translation>Kestrova Traffic</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Соединения</source>
        <translation>Connections</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Пинг</source>
        <translation>Ping</translation>
    </message>
    <message>
        <location line="+14" />
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Время начала</source>
        <translation>Start time</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Время окончания</source>
        <translation>End time</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Стоимость</source>
        <translation>Price</translation>
    </message>
    <message>
        <location line="+1" />
        <source>День недели</source>
        <translation>Day of week</translation>
    </message>
    <message>
        <location line="+12" />
        <source>Время и стоимость</source>
        <translation>Time and cost</translation>
    </message>
    <message>
        <location line="+15" />
        <location line="+78" />
        <source>Стоимость:</source>
        <translation>Cost:</translation>
    </message>
    <message>
        <location line="-77" />
        <location line="+78" />
        <source>Стоимость сеанса:</source>
        <translation>Session cost:</translation>
    </message>
    <message>
        <location line="-75" />
        <source>Общее время:</source>
        <translation>Total time:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Последний сеанс:</source>
        <translation>Last session:</translation>
    </message>
    <message>
        <location line="+20" />
        <source>Остаток на счёте не задан</source>
        <translation>No account balance set</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Остаток на счёте...</source>
        <translation>Account balance...</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Пополнение счёта или остаток по данным оператора</source>
        <translation>A top-up, or the balance your operator tells you</translation>
    </message>
    <message>
        <location line="+15" />
        <source>Последний сеанс</source>
        <translation>Last session</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Общая статистика</source>
        <translation>Totals</translation>
    </message>
    <message>
        <location line="+11" />
        <source>0 Байт/с</source>
        <translation>0 bytes/s</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+1" />
        <location line="+13" />
        <location line="+1" />
        <source>0 Байт</source>
        <translation>0 bytes</translation>
    </message>
    <message>
        <location line="-13" />
        <source>IP адрес:</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Скорость:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <location line="+2" />
        <location line="+15" />
        <source>Принято:</source>
        <translation>Received:</translation>
    </message>
    <message>
        <location line="-13" />
        <location line="+15" />
        <source>Отправлено:</source>
        <translation>Sent:</translation>
    </message>
    <message>
        <location line="+17" />
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Устройство</source>
        <translation>Device</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Статус</source>
        <translation>State</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Разовать</source>
        <translation>Hang up</translation>
    </message>
    <message>
        <location line="+19" />
        <source>Адрес сайта/IP:</source>
        <translation>Host/IP:</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Проверить</source>
        <translation>Ping</translation>
    </message>
    <message>
        <location line="+39" />
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Запустить</source>
        <translation>Start</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <location filename="../src/settings/gui/options.cpp" line="+40" />
        <location filename="../src/settings/gui/options_pages.cpp" line="+157" />
        <source>Основная настройка</source>
        <translation>General</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/settings/gui/options_pages.cpp" line="+40" />
        <source>Плавающее окошко</source>
        <translation>Floating window</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Загрузка</source>
        <translation>Start-up</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Настройка счётчика</source>
        <translation>Meter</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Трафик</source>
        <translation>Traffic</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Отображение статистики</source>
        <translation>Statistics display</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Ведение логов работы</source>
        <translation>Connection log</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Бюджет</source>
        <translation>Budget</translation>
    </message>
    <message>
        <location line="+15" />
        <source>Настройки</source>
        <translation>Options</translation>
    </message>
    <message>
        <location line="+13" />
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+1" />
        <source>&amp;Применить</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <location line="+104" />
        <location filename="../src/settings/gui/options_pages.cpp" line="-136" />
        <source>Автоматически</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <location line="+15" />
        <source>Без денежной единицы</source>
        <translation>No money unit</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Местная валюта - %1</source>
        <translation>Local currency - %1</translation>
    </message>
    <message>
        <location filename="../src/settings/gui/options_controller.cpp" line="+151" />
        <source>
Не сохранены настройки, начиная с %1.</source>
        <translation>
The settings from %1 on were not saved.</translation>
    </message>
    <message>
        <location line="+23" />
        <location line="+9" />
        <source>Выбор цвета</source>
        <translation>Choose a colour</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Выбор параметров шрифта</source>
        <translation>Choose a font</translation>
    </message>
    <message>
        <location line="+23" />
        <source>Сохранить файл как...</source>
        <translation>Save file as...</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Отчёты соединений (*.log)</source>
        <translation>Connection logs (*.log)</translation>
    </message>
    <message>
        <location filename="../src/settings/gui/options_pages.cpp" line="-37" />
        <source>Визуальные настройки</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Сохранять текущую позицию таблиц</source>
        <translation>Remember the current page</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Минимизовать в трей</source>
        <translation>Minimise to the tray</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Отображать иконку в трее</source>
        <translation>Show an icon in the tray</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Еденица измерения</source>
        <translation>Unit</translation>
    </message>
    <message>
        <location line="+2" />
        <source>минута</source>
        <translation>minute</translation>
    </message>
    <message>
        <location line="+1" />
        <source>мегабайт</source>
        <translation>megabyte</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Денежный формат</source>
        <translation>Money format</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Рубль - р</source>
        <translation>Rouble - р</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Доллар - $</source>
        <translation>Dollar - $</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Евро - €</source>
        <translation>Euro - €</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Единица - едн.</source>
        <translation>Unit - едн.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>У.Е. - у.е.</source>
        <translation>Conventional unit - у.е.</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Сменится при следующем запуске.</source>
        <translation>Takes effect at the next start.</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Язык сменится при следующем запуске программы.</source>
        <translation>The language changes the next time the program starts.</translation>
    </message>
    <message>
        <location line="+12" />
        <source>Подключение</source>
        <translation>Connection</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Интерфейс:</source>
        <translation>Interface:</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Время и деньги считаются, пока в системе есть учитываемое соединение. «Автоматически» — коммутируемые (PPP) соединения, мобильные модемы и соединения, которые NetworkManager считает лимитными; VPN, сеть или Wi-Fi без этой отметки не считаются. Выбранный интерфейс учитывается один.</source>
        <translation>Time and money are counted while the system has a counted connection. “Automatic”: dial-up (PPP) connections, mobile modems and connections NetworkManager calls metered; a VPN, or a network or Wi-Fi without that mark, is not counted. A chosen interface is counted alone.</translation>
    </message>
    <message>
        <location line="+13" />
        <source>Расчётный период с</source>
        <translation>Billing period from day</translation>
    </message>
    <message>
        <location line="+4" />
        <source>числа каждого месяца</source>
        <translation>of each month</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Основные настройки</source>
        <translation>General</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Не взымать плату при соединении менее</source>
        <translation>No charge for connections shorter than</translation>
    </message>
    <message>
        <location line="+9" />
        <source>секунд(ы).</source>
        <translation>seconds.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Снимать плату за каждую неполную минуту</source>
        <translation>Charge every started minute</translation>
    </message>
    <message>
        <location line="+11" />
        <source>Тип трафика для подсчёта стоимости:</source>
        <translation>Traffic that is charged:</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Входящий</source>
        <translation>Received</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Исходящий</source>
        <translation>Sent</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Оба типа</source>
        <translation>Both</translation>
    </message>
    <message>
        <location line="+11" />
        <source>Параметры шрифта</source>
        <translation>Font</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Цвет окошка</source>
        <translation>Window colour</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Цвет шрифта</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Прозрачность (только X11)</source>
        <translation>Transparency (X11 only)</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Уровень непрозрачности:</source>
        <translation>Opacity:</translation>
    </message>
    <message>
        <location line="+8" />
        <source>Тип подсказки</source>
        <translation>Kind of hint</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Всплывающяя подсказка</source>
        <translation>Tooltip</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Фигурная подсказка</source>
        <translation>Balloon</translation>
    </message>
    <message>
        <location line="+11" />
        <source>Отчёты работы:</source>
        <translation>Logs:</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Вести отчёты соединений с сетью</source>
        <translation>Keep a log of the connections</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Обзор...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Просмотреть отчёт</source>
        <translation>View the log</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Место хранения:</source>
        <translation>File:</translation>
    </message>
    <message>
        <location line="+5" />
        <source>Контроль размера отчёта</source>
        <translation>Log size</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Контролировать размер файла с отчётом</source>
        <translation>Limit the size of the log file</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Максимальный размер</source>
        <translation>Largest size</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Кб (килобайт).</source>
        <translation>KB (kilobytes).</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Автозагрузка</source>
        <translation>Autostart</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Загружать программу при входе в систему</source>
        <translation>Start the program at login</translation>
    </message>
    <message>
        <location line="+5" />
        <source>Параметры запуска</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Запускать прогрумму свёрнутой</source>
        <translation>Start the program minimised</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Сворачивать через</source>
        <translation>Minimise after</translation>
    </message>
    <message>
        <location line="+3" />
        <source>милисекунд.</source>
        <translation>milliseconds.</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Бюджет на расчётный период</source>
        <translation>Budget for the billing period</translation>
    </message>
    <message>
        <location line="+3" />
        <location line="+3" />
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Сумма:</source>
        <translation>Money:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Трафик по тарифу, МБ:</source>
        <translation>Data allowance, MB:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Предупреждать при, %:</source>
        <translation>Warn at, %:</translation>
    </message>
    <message>
        <location line="+12" />
        <source>Разрывать соединение при 100 %</source>
        <translation>Hang up at 100 %</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Каждое предупреждение приходит один раз за период. Пороги — проценты через «;». Разрыв — при 100 % бюджета, трафика или денег на счёте; остаток на счёте задаётся на странице «Kestrova Время».</source>
        <translation>Each warning comes once a period. Thresholds are percentages separated by “;”. The hang-up comes at 100 % of the budget, the allowance or the money on the account; the account balance is set on the page “Kestrova Time”.</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <location filename="../src/shell/main.cpp" line="+152" />
        <location line="+79" />
        <source>Ошибка!</source>
        <translation>Error!</translation>
    </message>
    <message>
        <location line="-78" />
        <source>Не удалось создать папку для настроек и статистики:
%1</source>
        <translation>Could not create the folder for the settings and statistics:
%1</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <location filename="../src/shell/single_instance.h" line="+29" />
        <source>Ошибка запуска приложения!.</source>
        <translation>The program could not start!</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Ошибка поиска стандартного обработчика сообщений приложения.</source>
        <translation>The program could not find the message handler of its running copy.</translation>
    </message>
</context>
<context>
    <name>Tray</name>
    <message>
        <location filename="../src/notification/gui/tray_controller.cpp" line="+28" />
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
</context>
</TS>